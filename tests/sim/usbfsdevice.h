#pragma once

// The simulator's device model as an emulated USB device: bulk OUT transfers
// go to DeviceModel::Handle, and its reply packets come back as bulk IN
// packets once their delay has passed. Called on umockdev's worker thread.

#include "sim/devicemodel.h"
#include "usbfs/usbfsmock.h"

#include <chrono>
#include <deque>
#include <mutex>

namespace zel::sim::test {

class UsbfsDevice : public zel::test::usbfs::UsbDeviceModel
{
public:
    explicit UsbfsDevice(ModelOptions options = {})
        : m_model(std::move(options))
    { }

    void OnBulkOut(QByteArray data) override
    {
        std::lock_guard lock(m_mutex);
        const auto now = Clock::now();
        for (const Emission &e : m_model.Handle(data)) {
            // Unplugging belongs to the test here (MockUsbDevice::Unplug).
            if (e.action == Emission::Send)
                m_replies.push_back({now + std::chrono::milliseconds(e.delayMs), e.packet});
        }
    }

    std::optional<QByteArray> NextBulkIn() override
    {
        std::lock_guard lock(m_mutex);
        if (m_replies.empty() || m_replies.front().due > Clock::now())
            return std::nullopt;
        QByteArray packet = m_replies.front().packet;
        m_replies.pop_front();
        return packet;
    }

    template<typename F>
    auto WithModel(F f)
    {
        std::lock_guard lock(m_mutex);
        return f(m_model);
    }

private:
    using Clock = std::chrono::steady_clock;
    struct Reply
    {
        Clock::time_point due;
        QByteArray packet;
    };
    std::mutex m_mutex;
    DeviceModel m_model;
    std::deque<Reply> m_replies;
};

} // namespace zel::sim::test
