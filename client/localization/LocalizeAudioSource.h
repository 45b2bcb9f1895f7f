#pragma once
// Localizes a sound: one clip per language; applying a language sets its clip
// and plays it. Inside a sound source (an element with a source and play(),
// such as SoundEffect) it plays there; anywhere else it plays on the sound
// service's effects channel, so the effects switch mutes it.
//     Item { LocalizeAudioSource { values: ["qrc:/en/hello.wav", "qrc:/fa/hello.wav"] } }

#include "client/localization/UrlLocalizer.h"

namespace hokm::client {

class LocalizeAudioSource : public hokm::client::UrlLocalizer {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit LocalizeAudioSource(QObject* parent = nullptr) : UrlLocalizer(parent) {}

protected:
    void ApplyValue(int valueIndex) override;
};

}  // namespace hokm::client
