pragma ComponentBehavior: Bound

import QtQuick
import Hokm

// The table browser: the public tables as cards (reloaded every 3 s while
// it is shown), the search by number, the filter panel and the button that
// creates a public table.
Item {
    id: view
    required property Tables browser
    required property PanelTableCreate createPanel
    objectName: "tablesView"
    anchors.fill: parent
    visible: browser.shown

    MenuBackground {}
    MouseArea { anchors.fill: parent }
    PanelTitle { y: 90; textKey: "tables.browserTitle" }
    CloseButton {
        objectName: "closeTables"
        anchors.right: parent.right
        anchors.rightMargin: 40
        y: 60
        onClicked: view.browser.Hide()
    }

    Row {
        id: tools
        anchors.horizontalCenter: parent.horizontalCenter
        y: 250
        spacing: 20
        InputField {
            objectName: "tablesSearch"
            width: 560
            height: 120
            hint: LocalizationManager.text("tables.searchHint", LocalizationManager.currentLanguageIndex)
            maximumLength: 10
            inputMethodHints: Qt.ImhDigitsOnly
            onTextChanged: view.browser.searchValue = text
        }
        GameButton {
            objectName: "openFilters"
            width: 190
            height: 120
            textKey: "tables.filter"
            icon: "search"
            iconSize: 50
            fontSize: 34
            sound: TableButton.Sound.Button
            onClicked: view.browser.filters.Show()
        }
        GameButton {
            objectName: "createPublicTable"
            width: 190
            height: 120
            textKey: "tables.create"
            fontSize: 32
            faceTop: "#8fe3a5"
            faceBottom: "#2f9a58"
            rim: "#e6ffe9"
            textColor: "#06250f"
            sound: TableButton.Sound.Click
            onClicked: view.createPanel.Open(true)
        }
    }

    ListView {
        id: list
        objectName: "tablesList"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: tools.bottom
        anchors.topMargin: 30
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 60
        width: 980
        clip: true
        spacing: 20
        model: view.browser.cards
        delegate: TableCardRow {
            required property var modelData
            card: modelData
            onJoin: view.browser.OnBTN_Join(card.ID)
        }
    }
    Text {
        objectName: "tablesEmpty"
        anchors.centerIn: list
        visible: list.count === 0
        color: "#c9d6df"
        font.pixelSize: 42
        LocalizeRTLText { key: view.browser.loaded ? "tables.noTables" : "tables.loading" }
    }

    TableFilterView { filters: view.browser.filters }
}
