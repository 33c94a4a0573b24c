// Fuzzes the simulator's message handling: the input is cut into messages
// (first byte of each chunk gives its length) and fed to one device model,
// so that frames split over messages, uploads and firmware blocks meet
// arbitrary bytes. Any crash, hang or sanitizer report is a finding.

#include "core/frame.h"
#include "sim/devicemodel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    zel::sim::ModelOptions options;
    options.factoryDefaultDelayMs = 0;
    zel::sim::DeviceModel model(options);
    size_t pos = 0;
    while (pos < size) {
        // A length byte, then that many bytes; 0xFF means "a 64-byte packet".
        const size_t want = data[pos] == 0xFF ? 64 : data[pos];
        ++pos;
        const size_t take = std::min(want, size - pos);
        const QByteArrayView message(reinterpret_cast<const char *>(data + pos), qsizetype(take));
        pos += take;
        for (const zel::sim::Emission &e : model.Handle(message)) {
            if (e.action == zel::sim::Emission::Send && e.packet.size() != zel::kPacketSize)
                __builtin_trap(); // every reply is one 64-byte packet
        }
    }
    // Whatever arrived, the device still answers a status request whole.
    const QByteArray status = zel::BuildFrame(u"F3", u"").frame;
    if (model.Handle(status).isEmpty())
        __builtin_trap();
    return 0;
}
