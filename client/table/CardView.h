#pragma once
// A card object on the table and its offline card view: what it shows (face,
// back, tint, glow), where it is (table units, y up; degrees counter-clockwise;
// draw order) and the user's drag that plays it. QML draws it and forwards
// the pointer; the state lives here so the table can be read without a window.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointF>
#include <QString>

#include "rules/Card.h"
#include "rules/Player.h"

namespace hokm::client {

class CardContainer;
class CardTable;
class OfflineCardRules;

class CardView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the table view")
    Q_PROPERTY(QPointF position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(double rotation READ rotation WRITE setRotation NOTIFY rotationChanged)
    Q_PROPERTY(double scaleX READ scaleX WRITE setScaleX NOTIFY scaleXChanged)
    Q_PROPERTY(double scaleY READ scaleY WRITE setScaleY NOTIFY scaleYChanged)
    Q_PROPERTY(int z READ z NOTIFY zChanged)
    Q_PROPERTY(QString source READ source NOTIFY sourceChanged)
    Q_PROPERTY(double tint READ tint NOTIFY tintChanged)
    Q_PROPERTY(bool glow READ glow NOTIFY glowChanged)
    Q_PROPERTY(bool interactive READ interactive NOTIFY interactiveChanged)

public:
    explicit CardView(CardTable& table, QObject* parent = nullptr);

    QPointF position() const { return pos_; }
    double x() const { return pos_.x(); }
    double y() const { return pos_.y(); }
    double rotation() const { return rotation_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    int z() const { return z_; }
    bool faceUp() const { return faceUp_; }
    QString source() const;
    double tint() const { return tint_; }
    bool glow() const { return glow_; }
    bool interactive() const { return interactive_; }
    QString spriteName() const;
    bool dragging() const { return dragStarted_; }

    void setPosition(QPointF p);
    void setRotation(double v);
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v);
    void setZ(int z);

    CardContainer* container() const { return container_; }
    void SetContainer(CardContainer* container) { container_ = container; }

    // The card shown; its seat (null for a card lying on the table).
    const CardPtr& cardData() const { return cardData_; }
    const Player* owner() const { return owner_; }

    // Offline set-up: the card, its seat (null on the table), the controller
    // and the back; records the current container as the card's hand.
    void SetCard(const CardPtr& newCard, const Player* cardOwner, OfflineCardRules* gm, const QString& back,
                 bool isFront);
    void SetFront();
    void SetBack(bool destroyBtn = false);
    // Stops touches reaching the card.
    void IgnoreTouches();
    virtual void HighlightPlayable(bool playable);
    virtual void CheckPlayable();
    bool ThrowCard();

    // Stops every motion running on this card.
    void StopAnimations();

    // Pointer input, in screen pixels, forwarded by the card's delegate.
    Q_INVOKABLE void OnBeginDrag();
    Q_INVOKABLE void OnDrag(double dxPixels, double dyPixels);
    Q_INVOKABLE void OnEndDrag();

signals:
    void positionChanged();
    void rotationChanged();
    void scaleXChanged();
    void scaleYChanged();
    void zChanged();
    void sourceChanged();
    void tintChanged();
    void glowChanged();
    void interactiveChanged();

protected:
    void SetTint(double grey);
    void SetGlow(bool on);
    virtual bool MayStartDrag();
    // Offers the card to the controller; true when it was played.
    virtual bool Throw();
    virtual void AfterThrown();
    void ReturnToHand();

private:
    CardTable& table_;
    CardContainer* container_ = nullptr;
    CardPtr cardData_;
    const Player* owner_ = nullptr;
    OfflineCardRules* gameManager_ = nullptr;
    QString backSprite_;
    // The drag: where the card was, its hand and its place in the hand.
    QPointF originalPosition_;
    double originalRotaion_ = 0;
    double canvasScaleFactor_ = -1;
    CardContainer* parent1_ = nullptr;
    int siblingIndex_ = 0;
    bool dragStarted_ = false;

    QPointF pos_;
    double rotation_ = 0;
    double scaleX_ = 1;
    double scaleY_ = 1;
    int z_ = 0;
    bool faceUp_ = false;
    double tint_ = 1;
    bool glow_ = false;
    bool interactive_ = true;
};

}  // namespace hokm::client
