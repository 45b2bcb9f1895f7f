#pragma once
// The card-design panel: the five designs with their state ("قابل انتخاب",
// "جایزه روزانه", "انتخاب شده"), the chosen one's preview; a design is
// chosen only when it is design 0 or owned, and the choice is kept as
// "SelectedCard" in the protected preferences.

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace hokm::client {

struct ScreenServices;

class ProfileSelectCard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the card-design panel is MenuScreens.cardSelect")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(int selectedCard READ selectedCard NOTIFY selectedCardChanged)
    Q_PROPERTY(QString selectedImage READ selectedImage NOTIFY selectedImageChanged)
    Q_PROPERTY(QStringList cardStateTxts READ cardStateTxts NOTIFY cardStateTxtsChanged)
    Q_PROPERTY(QList<QColor> cardStateColors READ cardStateColors NOTIFY cardStateColorsChanged)
public:
    static constexpr int kDesigns = 5;
    static constexpr int kDailyRewardDesign = 1;

    explicit ProfileSelectCard(const ScreenServices& services, QObject* parent = nullptr);

    // Each opening: every design's state from the owned designs.
    Q_INVOKABLE void Open();
    Q_INVOKABLE void Close();
    // id: the design number as text.
    Q_INVOKABLE void OnBTN_SelectCard(const QString& id);

    static QColor White();
    static QColor Green();
    static QColor Yellow();

    bool shown() const { return shown_; }
    int selectedCard() const { return selectedCard_; }
    QString selectedImage() const;
    QStringList cardStateTxts() const { return cardStateTxts_; }
    QList<QColor> cardStateColors() const { return cardStateColors_; }

signals:
    void shownChanged();
    void selectedCardChanged();
    void selectedImageChanged();
    void cardStateTxtsChanged();
    void cardStateColorsChanged();
    // The chosen design changed (the table-creation panel refreshes its card picture).
    void cardDesignChanged(int design);

private:
    bool Owned(int design) const;
    int StoredDesign() const;
    void SetState(int design, const QString& text, const QColor& color);
    void Publish();

    const ScreenServices& s_;
    bool shown_ = false;
    int selectedCard_ = 0;
    QStringList cardStateTxts_;
    QList<QColor> cardStateColors_;
};

}  // namespace hokm::client
