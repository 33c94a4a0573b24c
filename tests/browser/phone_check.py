# Opens the phone page in Debian's headless chromium on a 360 x 740 screen,
# driven through its DevTools protocol, and drags the microphone master's
# slider as a finger would; the simulator's trace must show the master's
# command reach the device, and the window's knob (read through AT-SPI) must
# stand where the slider stands. A request without the token must get 401.
#   phone_check.py <page url with token> <devtools port> <simulator trace> <screenshot file>
import base64
import hashlib
import json
import os
import re
import socket
import sys
import urllib.error
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "atspi"))
import atspi_tree  # noqa: E402
from atspi_tree import DEADLINE_S, wait_for  # noqa: E402

page_url, devtools_port, trace_path, shot_path = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
class DevTools:
    """The smallest WebSocket client that speaks to one DevTools target."""

    def __init__(self, ws_url):
        host, port, path = re.match(r"ws://([^:/]+):(\d+)(/.*)", ws_url).groups()
        self.sock = socket.create_connection((host, int(port)), timeout=DEADLINE_S)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET {path} HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\n"
                           f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                           "Sec-WebSocket-Version: 13\r\n\r\n").encode())
        head = b""
        while b"\r\n\r\n" not in head:
            head += self.sock.recv(1)
        accept = base64.b64encode(hashlib.sha1((key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11").encode()).digest())
        if b" 101 " not in head or accept not in head:
            sys.exit("DevTools refused the WebSocket")
        self.next_id = 0

    def _send(self, text):
        data = text.encode()
        mask = os.urandom(4)
        n = len(data)
        header = bytes([0x81]) + (bytes([0x80 | n]) if n < 126 else bytes([0x80 | 126]) + n.to_bytes(2, "big"))
        self.sock.sendall(header + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))

    def _exact(self, n):
        data = b""
        while len(data) < n:
            chunk = self.sock.recv(n - len(data))
            if not chunk:
                sys.exit("DevTools closed")
            data += chunk
        return data

    def _frame(self):
        b0, b1 = self._exact(2)
        n = b1 & 0x7F
        if n == 126:
            n = int.from_bytes(self._exact(2), "big")
        elif n == 127:
            n = int.from_bytes(self._exact(8), "big")
        return b0 & 0x0F, self._exact(n)

    def call(self, method, **params):
        self.next_id += 1
        self._send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            opcode, payload = self._frame()
            if opcode != 1:
                continue
            message = json.loads(payload)
            if message.get("id") == self.next_id:
                if "error" in message:
                    sys.exit(method + ": " + json.dumps(message["error"]))
                return message.get("result", {})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        return result.get("result", {}).get("value")


def status_without_token():
    try:
        return urllib.request.urlopen(page_url.split("?")[0], timeout=DEADLINE_S).status
    except urllib.error.HTTPError as e:
        return e.code


if status_without_token() != 401:
    sys.exit("the page answered without its token")


def page_target():
    try:
        with urllib.request.urlopen(f"http://127.0.0.1:{devtools_port}/json", timeout=1) as r:
            targets = json.load(r)
    except OSError:
        return None
    return next((t for t in targets if t.get("type") == "page" and "token=" in t.get("url", "")), None)


tools = DevTools(wait_for("chromium's page", page_target)["webSocketDebuggerUrl"])
tools.call("Emulation.setDeviceMetricsOverride", width=360, height=740, deviceScaleFactor=2, mobile=True)
slider = 'document.querySelector(\'input[aria-label="MIC VOL"]\')'
wait_for("the page ON-LINE with its sliders",
         lambda: tools.evaluate(f"!!{slider} && getComputedStyle(document.getElementById('offline')).display == 'none'"))
box = wait_for("the slider's place", lambda: tools.evaluate(
    f"(() => {{ const r = {slider}.getBoundingClientRect(); return r.width > 0 && [r.left, r.top, r.width, r.height]; }})()"))
left, top, width, height = box
y = top + height / 2
# A finger down on the handle at the right end (0 dB), dragged a quarter of the way back.
for kind, x in (("mousePressed", left + width - 4), ("mouseMoved", left + width * 0.8),
                ("mouseMoved", left + width * 0.75), ("mouseReleased", left + width * 0.75)):
    tools.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", buttons=1 if kind != "mouseReleased" else 0,
               clickCount=1)
wait_for("the master's command at the device", lambda: atspi_tree.trace_has(trace_path, "A1", "A9"))
row = int(tools.evaluate(f"{slider}.value"))
knob = atspi_tree.named(atspi_tree.tree(), "Microphone master volume")
wait_for("the window's knob at the slider's row", lambda: int(knob.queryValue().currentValue) == row)
shot = tools.call("Page.captureScreenshot", format="png")
with open(shot_path, "wb") as f:
    f.write(base64.b64decode(shot["data"]))
print("ok")
