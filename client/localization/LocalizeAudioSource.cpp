/*
 * Sets the language's clip on the target and plays it there if the target can play, or else hands
 * it to SoundManager; without a SoundManager nothing sounds.
 */
#include "client/localization/LocalizeAudioSource.h"

#include <QMetaObject>
#include <QVariant>

#include "client/shell/SoundManager.h"

namespace hokm::client {
namespace {

// Checks for the members, not the class, so any QObject with both passes.
bool IsSoundSource(const QObject* object) {
    const QMetaObject* meta = object->metaObject();
    return meta->indexOfProperty("source") >= 0 && meta->indexOfMethod("play()") >= 0;
}

}  // namespace

void LocalizeAudioSource::ApplyValue(int valueIndex) {
    const QUrl& clip = Value(valueIndex);
    if (IsSoundSource(target())) {
        target()->setProperty("source", clip);
        QMetaObject::invokeMethod(target(), "play");
    } else if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySfx(clip);
    }
}

}  // namespace hokm::client
