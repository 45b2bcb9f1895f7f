/*
 * Registers the table's classes under version 1.0 of the Hokm module, some for QML to create and
 * the rest only for it to receive from C++. It has to run before QML that uses these names is
 * loaded, because the engine resolves type names at that point.
 */
#include "client/table/RegisterTableTypes.h"

#include <QtQml>

#include "client/table/CameraSetting.h"
#include "client/table/CanvasWorldShake.h"
#include "client/table/CardModel.h"
#include "client/table/CardView.h"
#include "client/table/CardViewOnline.h"
#include "client/table/CurvedHandLayoutGroup.h"
#include "client/table/EndGamePanel.h"
#include "client/table/PlayerHud.h"
#include "client/table/TrickPile.h"
#include "client/table/UIManager.h"

namespace hokm::client {

void RegisterTableTypes() {
    constexpr const char* uri = "Hokm";
    qmlRegisterType<UIManager>(uri, 1, 0, "UIManager");
    qmlRegisterType<CameraSetting>(uri, 1, 0, "CameraSetting");
    qmlRegisterType<CurvedHandLayoutGroup>(uri, 1, 0, "CurvedHandLayoutGroup");
    // QML reports this text as the error when a document tries to create one of the types below,
    // which it may still name and read properties from.
    const QString made = "made by the table view";
    qmlRegisterUncreatableType<CardView>(uri, 1, 0, "CardView", made);
    qmlRegisterUncreatableType<CardViewOnline>(uri, 1, 0, "CardViewOnline", made);
    qmlRegisterUncreatableType<CardModel>(uri, 1, 0, "CardModel", made);
    qmlRegisterUncreatableType<PlayerHud>(uri, 1, 0, "PlayerHud", made);
    qmlRegisterUncreatableType<TrickPile>(uri, 1, 0, "TrickPile", made);
    qmlRegisterUncreatableType<EndGamePanel>(uri, 1, 0, "EndGamePanel", made);
    qmlRegisterUncreatableType<CanvasWorldShake>(uri, 1, 0, "CanvasWorldShake", made);
}

}  // namespace hokm::client
