#!/usr/bin/env bash
# Writes two demo firmware images, ZEL100.BIN and ZEL100.FRM, into DIR, so the
# upgrade can be tried against the device simulator:
#   scripts/demo_firmware.sh DIR [--bin-version V] [--frm-version V]
#                                [--bin-kib N] [--frm-kib N]
# Layout of both files: bytes 0-7 a marker, bytes 8-15 the version text
# (padded with blanks), then the image data (deterministic filler). Versions
# default to 1.01; the simulator reports 1.00 unless told otherwise.
set -euo pipefail

usage() { sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
[[ $# -ge 1 ]] || usage
dir=$1; shift
bin_version=1.01 frm_version=1.01 bin_kib=200 frm_kib=60
while [[ $# -gt 0 ]]; do
  case $1 in
    --bin-version) bin_version=${2:?}; shift 2 ;;
    --frm-version) frm_version=${2:?}; shift 2 ;;
    --bin-kib) bin_kib=${2:?}; shift 2 ;;
    --frm-kib) frm_kib=${2:?}; shift 2 ;;
    *) usage ;;
  esac
done
for v in "$bin_version" "$frm_version"; do
  if [[ ! $v =~ ^[[:print:]]{1,8}$ ]]; then
    echo "demo_firmware.sh: a version is 1 to 8 printable ASCII characters: '$v'" >&2; exit 2
  fi
done
for n in "$bin_kib" "$frm_kib"; do
  [[ $n =~ ^[0-9]+$ ]] || { echo "demo_firmware.sh: sizes are whole KiB: '$n'" >&2; exit 2; }
done
mkdir -p "$dir"

# One image: marker, version, then size bytes of filler. Written beside the
# target and renamed, so a file is there whole or not at all.
write_image() {
  local file=$1 marker=$2 version=$3 size=$4
  /usr/bin/python3 - "$file.part" "$marker" "$version" "$size" <<'PY'
import sys
path, marker, version, size = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
header = marker.encode("ascii")[:8].ljust(8, b"\0") + version.encode("ascii").ljust(8, b" ")
# A small linear congruential sequence: the same bytes on every machine.
data = bytearray(size)
x = 0x5EED
for i in range(size):
    x = (x * 1103515245 + 12345) & 0x7FFFFFFF
    data[i] = (x >> 16) & 0xFF
with open(path, "wb") as f:
    f.write(header + bytes(data))
PY
  mv -f "$file.part" "$file"
}

# Odd sizes, so the last block of each image carries a remainder.
write_image "$dir/ZEL100.BIN" "ZELBIN" "$bin_version" $((bin_kib * 1024 + 357))
write_image "$dir/ZEL100.FRM" "ZELFRM" "$frm_version" $((frm_kib * 1024 + 100))
echo "Written: $dir/ZEL100.BIN (version $bin_version) and $dir/ZEL100.FRM (version $frm_version)"
