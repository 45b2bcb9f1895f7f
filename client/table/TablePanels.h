#pragma once
// The table's panels: the hakem's hokm choice with its countdown and the
// paid redeal's button, price and allowance; the waiting notice, the
// your-turn notice, the message box, the busy indicator and the
// disconnection panel. It shows them; the table view decides when.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractAnimation;

namespace hokm::client {

class TablePanels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the table view")
    Q_PROPERTY(bool hokmSelectionPanel READ hokmSelectionPanel NOTIFY hokmSelectionPanelChanged)
    Q_PROPERTY(bool borBtn READ borBtn NOTIFY borBtnChanged)
    Q_PROPERTY(QString borPriceTxt READ borPriceTxt NOTIFY borPriceTxtChanged)
    Q_PROPERTY(double timerFill READ timerFill WRITE setTimerFill NOTIFY timerFillChanged)
    Q_PROPERTY(bool waitHokmPanel READ waitHokmPanel NOTIFY waitHokmPanelChanged)
    Q_PROPERTY(bool yourTurnPanel READ yourTurnPanel NOTIFY yourTurnPanelChanged)
    Q_PROPERTY(bool dcPanel READ dcPanel NOTIFY dcPanelChanged)
    Q_PROPERTY(bool loadingPanel READ loadingPanel NOTIFY loadingPanelChanged)
    Q_PROPERTY(bool messagePanel READ messagePanel NOTIFY messagePanelChanged)
    Q_PROPERTY(QString messageTxt READ messageTxt NOTIFY messageTxtChanged)

public:
    static constexpr int kFirstRedealPrice = 2;
    static constexpr int kSecondRedealPrice = 6;
    static constexpr int kMaxRedeals = 2;

    explicit TablePanels(QObject* parent = nullptr);

    bool hokmSelectionPanel() const { return hokmSelectionPanel_; }
    bool borBtn() const { return borBtn_; }
    QString borPriceTxt() const { return QString::number(shufflePrice_); }
    double timerFill() const { return timerFill_; }
    void setTimerFill(double fill);
    bool waitHokmPanel() const { return waitHokmPanel_; }
    bool yourTurnPanel() const { return yourTurnPanel_; }
    bool dcPanel() const { return dcPanel_; }
    bool loadingPanel() const { return loadingPanel_; }
    bool messagePanel() const { return messagePanel_; }
    QString messageTxt() const { return messageTxt_; }

    // The hokm panel, with the redeal button where one is offered.
    void ShowHokmSelection(bool show, bool offerRedeal);
    // Fills the countdown from empty to full in seconds of game time; when
    // full, hokmTimeUp. Starting again or stopping ends the one running.
    void StartHokmCountdown(double seconds);
    void StopHokmCountdown();

    // Redeals used on this screen and the price of the next one.
    int shuffleCount() const { return shuffleCount_; }
    int shufflePrice() const { return shufflePrice_; }
    void ResetRedeals();
    void SetShuffleCount(int count) { shuffleCount_ = count; }
    void SetShufflePrice(int price);

    void ShowWaitHokm(bool show);
    void ShowYourTurn(bool show);
    void ShowDc(bool show);
    void ShowLoading(bool show);
    void ShowMessage(const QString& message);
    Q_INVOKABLE void HideMessage();

signals:
    void hokmSelectionPanelChanged();
    void borBtnChanged();
    void borPriceTxtChanged();
    void timerFillChanged();
    void waitHokmPanelChanged();
    void yourTurnPanelChanged();
    void dcPanelChanged();
    void loadingPanelChanged();
    void messagePanelChanged();
    void messageTxtChanged();
    void hokmTimeUp();

private:
    bool hokmSelectionPanel_ = false;
    bool borBtn_ = false;
    double timerFill_ = 0;
    QPointer<QAbstractAnimation> hokmCountdown_;
    int shuffleCount_ = 0;
    int shufflePrice_ = kFirstRedealPrice;
    bool waitHokmPanel_ = false;
    bool yourTurnPanel_ = false;
    bool dcPanel_ = false;
    bool loadingPanel_ = false;
    bool messagePanel_ = false;
    QString messageTxt_;
};

}  // namespace hokm::client
