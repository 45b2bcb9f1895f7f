import QtQuick
import Hokm

// The online table's quick chat and gifts: the user's chat and emoji
// buttons, the gift buttons of the other players' panels, the gifts in
// flight and the chat and gift panels.
Item {
    id: layer
    required property UIManager ui
    anchors.fill: parent

    QuickChat {
        id: quickChat
        uiManager: layer.ui
    }

    HudChatButtons { hud: layer.ui.players.huds[0]; chat: quickChat; position: 0 }
    HudChatButtons { hud: layer.ui.players.huds[1]; chat: quickChat; position: 1 }
    HudChatButtons { hud: layer.ui.players.huds[2]; chat: quickChat; position: 2 }
    HudChatButtons { hud: layer.ui.players.huds[3]; chat: quickChat; position: 3 }

    Repeater {
        model: layer.ui.giftFlights.flights
        GiftFlightView {}
    }

    EmojiPanelView {
        objectName: "emojiPanel"
        panel: quickChat.emojiPanel
    }
    GiftPanelView {
        objectName: "giftPanel"
        panel: quickChat.giftPanel
    }
}
