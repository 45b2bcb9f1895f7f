#pragma once
// The command line: hokm [--offline] [--rounds 3|5|7] [--stats] [--server HOST:PORT] [--server-key KEY].

#include <QString>
#include <QStringList>
#include <variant>

#include "client/shell/AppOptions.h"

namespace hokm::client {

class AppOptionsParser {
public:
    struct Exit {
        int code;         // 0 for --help / --version
        QString message;  // for stdout when code is 0, else stderr
    };

    // arguments[0] is the program name. Gives the options, or how to exit.
    static std::variant<AppOptions, Exit> Parse(const QStringList& arguments);
};

}  // namespace hokm::client
