#pragma once
// Localizes a sound: one clip per language; applying a language sets its clip
// and plays it. Inside a sound source (an element with a source and play(),
// such as SoundEffect) it plays there; anywhere else it plays on the sound
// service's effects channel, so the effects switch mutes it.
//     Item { LocalizeAudioSource { clips: ["qrc:/en/hello.wav", "qrc:/fa/hello.wav"] } }

#include <QList>
#include <QUrl>

#include "client/localization/Localizer.h"

namespace hokm::client {

class LocalizeAudioSource : public hokm::client::Localizer {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<QUrl> clips READ clips WRITE setClips NOTIFY clipsChanged)
public:
    explicit LocalizeAudioSource(QObject* parent = nullptr) : Localizer(parent) {}

    QList<QUrl> clips() const { return _localizedValues; }
    void setClips(const QList<QUrl>& clips);

signals:
    void clipsChanged();

protected:
    qsizetype ValueCount() const override { return _localizedValues.size(); }
    void ApplyValue(int valueIndex) override;

private:
    QList<QUrl> _localizedValues;
};

}  // namespace hokm::client
