/*
 * Accessors for the shared LinkState items that are too large for atomics. Each getter returns a
 * copy taken under m_mutex, and each setter replaces the item whole under it. A reader never sees
 * a half-written status, file name, received image or upload frame.
 */
#include "linkstate.h"

namespace zel {

DeviceStatus LinkState::Status() const
{
    std::lock_guard lock(m_mutex);
    return m_status;
}

void LinkState::SetStatus(DeviceStatus status)
{
    std::lock_guard lock(m_mutex);
    m_status = std::move(status);
}

QString LinkState::PresetPcFileName() const
{
    std::lock_guard lock(m_mutex);
    return m_presetPcFileName;
}

void LinkState::SetPresetPcFileName(const QString &fileName)
{
    std::lock_guard lock(m_mutex);
    m_presetPcFileName = fileName;
}

QByteArray LinkState::RecvBuffer() const
{
    std::lock_guard lock(m_mutex);
    return m_recvBuffer;
}

void LinkState::SetRecvBuffer(QByteArray buffer)
{
    std::lock_guard lock(m_mutex);
    m_recvBuffer = std::move(buffer);
}

QByteArray LinkState::UploadFrame() const
{
    std::lock_guard lock(m_mutex);
    return m_uploadFrame;
}

void LinkState::SetUploadFrame(QByteArray frame)
{
    std::lock_guard lock(m_mutex);
    m_uploadFrame = std::move(frame);
}

} // namespace zel
