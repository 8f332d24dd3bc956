// Sound cues through QSoundEffect, one cached effect per file, silent when anything is missing.
#include "platform/SoundService.h"

#include <QAudioDevice>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

TQtSoundService::TQtSoundService() : m_owner(std::make_unique<QObject>()) {}

TQtSoundService::~TQtSoundService() = default;

void TQtSoundService::stopAll()
{
    for (auto& [path, effect] : m_effects)
        if (effect->isPlaying())
            effect->stop();
}

void TQtSoundService::playAsync(const std::string& path)
{
    // File names are bytes on Linux; decode them the way the file system does.
    const QString file = QFile::decodeName(QByteArray::fromStdString(path));
    if (!QFileInfo(file).isFile())
        return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    auto it = m_effects.find(path);
    if (it == m_effects.end()) {
        auto* effect = new QSoundEffect(device, m_owner.get());
        effect->setSource(QUrl::fromLocalFile(file));
        it = m_effects.emplace(path, effect).first;
    }
    QSoundEffect* effect = it->second;
    if (effect->status() == QSoundEffect::Error)
        return;
    // A cue still loading starts as soon as it is loaded.
    effect->play();
}
