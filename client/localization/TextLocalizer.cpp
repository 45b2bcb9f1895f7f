/*
 * Applies one language to the target element in a fixed order: text, font, outline, direction
 * flag, alignment, then the applied signal. Setters store a value, emit, and touch the element
 * only once the localizer is completed. The index last applied is kept in
 * _currentlyLocalizedLanguage, so a changed argument or outline, or a change of mirroring, works
 * in the same language without being told which.
 */
#include "client/localization/TextLocalizer.h"

#include <QFont>
#include <QVariant>
#include <optional>

#include "client/localization/LayoutMirror.h"
#include "client/localization/LocalizationManager.h"
#include "client/localization/TextAlignment.h"

namespace hokm::client {
namespace {

// Invisible characters that carry nothing but a direction.
constexpr QChar kLeftToRightMark(0x200E);
constexpr QChar kRightToLeftMark(0x200F);
// Qt's Text.style values.
constexpr int kNormalStyle = 0;
constexpr int kOutlineStyle = 1;

// Looks only at properties the class declares. setProperty on an undeclared name would add a
// dynamic property to the element instead, so callers ask here first.
bool HasProperty(const QObject* object, const char* name) {
    return object->metaObject()->indexOfProperty(name) >= 0;
}

// The direction of the first letter that has one; none for digits and signs only.
std::optional<TextDirection> FirstStrongDirection(const QString& text) {
    // Digits, spaces and punctuation fall through to the next character, so "12 OK" reads as LTR
    // because of its O.
    for (const QChar c : text) {
        switch (c.direction()) {
            case QChar::DirL:
                return TextDirection::LTR;
            case QChar::DirR:
            case QChar::DirAL:
                return TextDirection::RTL;
            default:
                break;
        }
    }
    return std::nullopt;
}

}  // namespace

TextLocalizer::TextLocalizer(QObject* parent) : Localizer(parent), fixedFontAssetDetails_(this) {}

void TextLocalizer::setKey(const QString& key) {
    if (key == key_) return;
    key_ = key;
    emit keyChanged();
    // Goes through the inherited call, where the other setters repeat _currentlyLocalizedLanguage.
    if (completed()) ApplyCurrentLanguage();
}

void TextLocalizer::setArguments(const QStringList& arguments) {
    if (arguments == arguments_) return;
    arguments_ = arguments;
    emit argumentsChanged();
    Reapply();
}

void TextLocalizer::setOutlineIndex(int index) {
    if (index == outlineIndex_) return;
    outlineIndex_ = index;
    emit outlineIndexChanged();
    Reapply();
}

void TextLocalizer::setFixedFontAsset(bool fixed) {
    if (fixed == fixedFontAsset_) return;
    fixedFontAsset_ = fixed;
    emit fixedFontAssetChanged();
    Reapply();
}

// Before completion nothing is applied, so values set while the object is being built do not each
// rewrite the element.
void TextLocalizer::Reapply() {
    if (completed()) ApplyLocalization();
}

void TextLocalizer::ApplyLocalization() { ApplyLocalization(_currentlyLocalizedLanguage); }

void TextLocalizer::ApplyLocalization(int languageIndex) {
    if (!target()) return;
    const int count = LocalizationManager::LanguageCount();
    // With no languages even index 0 has no entry, and the dereference below needs one.
    if (count == 0) return;
    // With 3 languages, -1 and 3 both become 0.
    if (languageIndex < 0 || languageIndex >= count) languageIndex = 0;
    _currentlyLocalizedLanguage = languageIndex;
    const LanguageProperties& language = *LocalizationManager::Language(languageIndex);
    if (!key_.isEmpty()) ApplyText(language, languageIndex);
    ApplyFont(language);
    ApplyMaterial(language);
    // Set before applied() goes out, since that signal is what tells QML to read rightToLeft
    // again.
    rightToLeft_ = language.Direction == TextDirection::RTL;
    ApplyAlignment(language.Direction);
    emit applied();
}

void TextLocalizer::ApplyText(const LanguageProperties& language, int languageIndex) {
    _localizedValue = LocalizationManager::GetLocalizedValue(key_, languageIndex);
    // Runs before the arguments go in, so a backslash and n inside an argument stay as they are.
    _localizedValue.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    for (qsizetype i = arguments_.size() - 1; i >= 0; --i) {  // %12 before %1
        // The list counts from 0 and the markers from 1: arguments_[0] fills %1. A marker with no
        // argument stays in the text.
        _localizedValue.replace(QLatin1Char('%') + QString::number(i + 1), arguments_.at(i));
    }
    // Only the element gets the direction mark; _localizedValue stays without it. setProperty
    // returns false when the element declares no such property.
    if (!target()->setProperty("text", DirectedText(_localizedValue, language.Direction))) {
        Warn(QStringLiteral("the element has no text to set"));
    }
}

void TextLocalizer::ApplyFont(const LanguageProperties& language) {
    const QFont& asset = fixedFontAsset_ ? fixedFontAssetDetails_.fontAsset() : language.FontAsset;
    // The mask tells whether a family was set explicitly. A font without one leaves the element's
    // own font alone.
    if (!(asset.resolveMask() & (QFont::FamilyResolved | QFont::FamiliesResolved))) return;
    const QVariant current = target()->property("font");
    if (!current.isValid()) return;
    // Starts from the element's font so that its size, weight and other settings survive; only the
    // families change.
    QFont font = current.value<QFont>();
    const QStringList families = asset.families().isEmpty() ? QStringList{asset.family()} : asset.families();
    if (font.families() == families && font.family() == families.first()) return;
    font.setFamily(families.first());
    // Comes after setFamily so that the full list, fallbacks included, is what remains.
    font.setFamilies(families);
    target()->setProperty("font", font);
}

void TextLocalizer::ApplyMaterial(const LanguageProperties& language) {
    if (outlineIndex_ < 0 || !HasProperty(target(), "style")) return;
    OutlineMaterial material;
    if (fixedFontAsset_) {
        const QList<TextMaterial*>& presets = fixedFontAssetDetails_.MaterialPresets();
        if (outlineIndex_ >= presets.size()) return;
        material = presets.at(outlineIndex_)->material();
    } else {
        if (outlineIndex_ >= language.OutlineMaterials.size()) {
            // A language with no outlines at all is passed over silently; a warning comes only
            // when it has some but not this one.
            if (!language.OutlineMaterials.isEmpty()) Warn(QStringLiteral("outline %1 is not configured").arg(outlineIndex_));
            return;
        }
        material = language.OutlineMaterials.at(outlineIndex_);
    }
    // Writing the normal style matters too: it removes an outline left by the language applied
    // before.
    target()->setProperty("style", material.Outlined() ? kOutlineStyle : kNormalStyle);
    if (material.Outlined()) target()->setProperty("styleColor", material.Color);
}

// Compares the side the user sees with the side wanted, then turns the result back into the value
// to write. With AlignLeft written and mirroring on, the text already shows at the right, so a
// right-to-left language that is not reversed changes nothing.
void TextLocalizer::ApplyAlignment(TextDirection direction) {
    if (!MirrorsAlignment() || !HasProperty(target(), "horizontalAlignment")) return;
    FollowMirroring();
    const bool mirrored = LayoutMirror::IsMirrored(target());
    const int written = target()->property("horizontalAlignment").toInt();
    const QVariant effective = target()->property("effectiveHorizontalAlignment");
    // Elements without an effective alignment get it worked out from the written one.
    const int shown = effective.isValid() ? effective.toInt() : LayoutMirror::Written(written, mirrored);
    const int vertical = target()->property("verticalAlignment").toInt();
    const TextAlignment::Options now = TextAlignment::FromQt(shown, vertical);
    const TextAlignment::Options wanted = TextAlignment::Mirror(now, direction, ReversedAlignment());
    if (wanted == now) return;
    target()->setProperty("horizontalAlignment", LayoutMirror::Written(TextAlignment::Horizontal(wanted), mirrored));
}

// Of all that is applied, only the alignment depends on mirroring, so the rest is left alone and
// applied() is not emitted.
void TextLocalizer::MirroringChanged() {
    const LanguageProperties* language = LocalizationManager::Language(_currentlyLocalizedLanguage);
    if (language) ApplyAlignment(language->Direction);
}

// For a right-to-left language "OK" gets U+200F in front, while "12:30" has no strong letter and
// comes back unchanged.
QString TextLocalizer::DirectedText(const QString& text, TextDirection direction) {
    const std::optional<TextDirection> reads = FirstStrongDirection(text);
    if (!reads || *reads == direction) return text;
    return (direction == TextDirection::RTL ? kRightToLeftMark : kLeftToRightMark) + text;
}

}  // namespace hokm::client
