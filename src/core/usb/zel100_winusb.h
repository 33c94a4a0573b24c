#ifndef ZEL100_WINUSB_H
#define ZEL100_WINUSB_H

/*
 * ZEL100_WINUSB: the driver library through which the editor reaches the
 * ZEL-100. It holds the one open device; every call is safe from any thread
 * (calls are serialised inside, so a read that waits delays a close on the
 * other thread by at most the read timeout).
 *
 * Backends, chosen when USB_OpenDevice or USB_SetDeviceCallback runs:
 *   libusb  the real device, found by vendor and product id (Linux has no
 *           interface-class GUID: the GUID is accepted but the ids decide);
 *   sim     the device simulator on a Unix SOCK_SEQPACKET socket. One write is
 *           one message; one read takes at most one message of up to 64
 *           bytes; the device counts as attached while the socket path exists.
 *
 * Settings: file Setup_ZEL100.INI, section [USB], keys BACKEND (libusb|sim,
 * default libusb), VID and PID (hexadecimal, "0x" optional) and SIM_SOCKET
 * (default zel100-sim.sock under $XDG_RUNTIME_DIR, else under /tmp).
 * The environment variables ZEL100_USB_BACKEND, ZEL100_USB_VID,
 * ZEL100_USB_PID and ZEL100_SIM_SOCKET override the file, key by key.
 * The INI file is looked up in: the folder given to USB_Configure, else the
 * folder named by $ZEL100_HOME, else the folder of the running executable.
 *
 * Log lines (why an open failed, a lost device, a missing permission and how
 * to grant it) go to the callback set with USB_SetLogCallback, or to standard
 * error while none is set.
 */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* An interface class GUID, laid out as the 16 bytes Windows passes by value. */
typedef struct ZEL_GUID
{
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
} ZEL_GUID;

/* The most one read returns: one full-speed bulk packet. */
#define ZEL_USB_PACKET_SIZE 64
/* How long a read waits for a packet unless USB_SetReadTimeout says otherwise. */
#define ZEL_USB_DEFAULT_READ_TIMEOUT_MS 250

/* Device notifications passed to the device callback. */
#define ZEL_USB_ARRIVAL 1
#define ZEL_USB_REMOVAL 2

typedef void (*ZEL_USB_LOG_PROC)(void *context, const char *line_utf8);
typedef void (*ZEL_USB_DEVICE_PROC)(void *context, int32_t event);

/* 0: the device is open and ready for transfers; any other value: the open
 * failed (1 bad settings, 2 no device, 3 no permission, 4 busy or unusable).
 * Opening while open closes the old connection first. */
int32_t USB_OpenDevice(ZEL_GUID guid);

/* Closes the device if open; harmless otherwise. Returns 0. */
int32_t USB_CloseDevice(void);

/* Sends count bytes as one transfer (one message on the simulator socket).
 * Returns the bytes sent, or -1 when nothing is open or the transfer failed. */
int32_t USB_WriteToBulk(int32_t count, const uint8_t *bytes);

/* Waits up to the read timeout for one packet and copies at most
 * min(count, 64) of its bytes into buffer; bytes not received are left as
 * they were (callers zero the buffer first). Returns the bytes copied, 0 when
 * nothing came in time, -1 when nothing is open or the device is gone. */
int32_t USB_ReadFromBulk(int32_t count, uint8_t *buffer);

/* Names the program folder that holds Setup_ZEL100.INI (UTF-8; NULL or ""
 * returns to the default lookup). Takes effect at the next open. */
void USB_Configure(const char *program_folder_utf8);

/* Read timeout in milliseconds (1 to 60000); other values restore the default. */
void USB_SetReadTimeout(int32_t milliseconds);

/* Routes log lines to proc (NULL: standard error). proc may be called from
 * any thread, including the library's own watcher thread, and must not call
 * back into this library. */
void USB_SetLogCallback(ZEL_USB_LOG_PROC proc, void *context);

/* Registers the one arrival/removal callback (replacing any earlier one) and
 * starts watching with the current settings; NULL stops watching. Events come
 * on the library's watcher thread, within about 100 ms of the change; only
 * changes are reported, not a device already present (ask USB_DevicePresent).
 * When this returns, no call of an earlier callback is running or will come.
 * Must not be called from inside the callback itself (returns -1 then).
 * Returns 0 when watching (or stopped), non-zero when watching could not start. */
int32_t USB_SetDeviceCallback(ZEL_USB_DEVICE_PROC proc, void *context);

/* 1 when the device (or the simulator socket) is there now, else 0. */
int32_t USB_DevicePresent(void);

/* Why the last USB_OpenDevice could not use the settings, for the user:
 * which setting is wrong and where it is (UTF-8, lines separated by LF).
 * Copies at most size - 1 bytes and a terminating zero into buffer (when
 * buffer is not NULL and size > 0) and returns the text's whole length in
 * bytes; 0 when the last open found nothing wrong with the settings. */
int32_t USB_GetOpenProblem(char *buffer, int32_t size);

#ifdef __cplusplus
}
#endif

#endif /* ZEL100_WINUSB_H */
