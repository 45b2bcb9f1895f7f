#pragma once
// Table ids are decimal numbers that fit a 32-bit integer, since players join a
// private table by typing its number. New ids have six digits (more once those run
// short) and no leading zero; a number given with leading zeros names the same table.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Random.h"

namespace hokm::server {

class TableNumber {
public:
    // The id the text names, or nothing when it is no table number.
    static std::optional<std::string> Parse(const std::string& text);
    // The id of a procedure's table_id, or an InvalidArgument error naming the procedure.
    static std::string Required(const std::string& text, const std::string& procedureId);
    // A fresh id for which `taken` is false.
    static std::string Fresh(RandomSource& random, const std::function<bool(const std::string&)>& taken);
};

}  // namespace hokm::server
