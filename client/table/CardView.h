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
    Q_PROPERTY(double x READ x WRITE setX NOTIFY geometryChanged)
    Q_PROPERTY(double y READ y WRITE setY NOTIFY geometryChanged)
    Q_PROPERTY(double rotation READ rotation WRITE setRotation NOTIFY geometryChanged)
    Q_PROPERTY(double scaleX READ scaleX WRITE setScaleX NOTIFY geometryChanged)
    Q_PROPERTY(double scaleY READ scaleY WRITE setScaleY NOTIFY geometryChanged)
    Q_PROPERTY(int z READ z NOTIFY zChanged)
    Q_PROPERTY(bool faceUp READ faceUp NOTIFY faceChanged)
    Q_PROPERTY(QString source READ source NOTIFY faceChanged)
    Q_PROPERTY(double tint READ tint NOTIFY tintChanged)
    Q_PROPERTY(bool glow READ glow NOTIFY glowChanged)
    Q_PROPERTY(bool interactive READ interactive NOTIFY interactiveChanged)
    Q_PROPERTY(QString spriteName READ spriteName NOTIFY faceChanged)

public:
    explicit CardView(CardTable& table, QObject* parent = nullptr);

    double x() const { return pos_.x(); }
    double y() const { return pos_.y(); }
    QPointF position() const { return pos_; }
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
    bool dragging() const { return dragStarted; }

    void setX(double v);
    void setY(double v);
    void setPosition(QPointF p);
    void setRotation(double v);
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v);
    void setZ(int z);

    CardContainer* container() const { return container_; }
    void SetContainer(CardContainer* container) { container_ = container; }
    CardTable& table() const { return table_; }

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

    // Stops every motion running on this card (tweens and straight moves).
    void StopAnimations();
    // Straight moves check this to notice they were stopped.
    quint64 motionGeneration() const { return motionGeneration_; }

    // Pointer input, in screen pixels, forwarded by the card's delegate.
    Q_INVOKABLE void OnBeginDrag();
    Q_INVOKABLE void OnDrag(double dxPixels, double dyPixels);
    Q_INVOKABLE void OnEndDrag();

    CardPtr cardData;
    const Player* owner = nullptr;
    OfflineCardRules* gameManager = nullptr;
    QString backSprite;
    QPointF originalPosition;
    double originalRotaion = 0;
    double canvasScaleFactor = -1;
    CardContainer* parent1 = nullptr;
    int siblingIndex = 0;
    bool dragStarted = false;

signals:
    void geometryChanged();
    void zChanged();
    void faceChanged();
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
    QPointF pos_;
    double rotation_ = 0;
    double scaleX_ = 1;
    double scaleY_ = 1;
    int z_ = 0;
    bool faceUp_ = false;
    double tint_ = 1;
    bool glow_ = false;
    bool interactive_ = true;
    quint64 motionGeneration_ = 0;
};

}  // namespace hokm::client
