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

QSoundEffect* TQtSoundService::effectFor(const std::string& path)
{
    auto it = m_effects.find(path);
    if (it != m_effects.end())
        return it->second;
    // File names are bytes on Linux; decode them the way the file system does.
    const QString file = QFile::decodeName(QByteArray::fromStdString(path));
    if (!QFileInfo(file).isFile())
        return nullptr;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    auto* effect = new QSoundEffect(device, m_owner.get());
    effect->setSource(QUrl::fromLocalFile(file));
    m_effects.emplace(path, effect);
    return effect;
}

void TQtSoundService::preload(const std::string& path)
{
    effectFor(path);
}

void TQtSoundService::playAsync(const std::string& path)
{
    QSoundEffect* effect = effectFor(path);
    if (!effect || effect->status() == QSoundEffect::Error)
        return;
    // A cue still loading starts as soon as it is loaded.
    effect->play();
}
