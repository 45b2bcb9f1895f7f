/*
 * Checks how a failed HTTP read is sorted into too large a body, too large headers, a malformed
 * request or a closed connection. The cases cover Beast's own errors, a socket error and an error
 * that merely looks like Beast's.
 */
#include "gameserver/net/HttpReadError.h"

#include <gtest/gtest.h>

#include <boost/asio/error.hpp>
#include <boost/beast/http/error.hpp>

namespace hokm::server {
namespace {

namespace http = boost::beast::http;

// Another library's errors under the same category name as Beast's parser.
class LookAlikeCategory : public boost::system::error_category {
public:
    const char* name() const noexcept override { return "beast.http"; }
    std::string message(int) const override { return "not a parse error"; }
};

TEST(HttpReadError, ParseErrorsAreKnownByTheirCategoryNotItsName) {
    // Static because an error_code keeps just a pointer to its category, which must outlive it.
    static const LookAlikeCategory lookAlike;
    struct Case {
        boost::system::error_code ec;
        HttpReadError expected;
    };
    // end_of_stream and partial_message come from Beast's category too, yet count as Closed: the
    // peer stopped sending. The last case has bad_method's number under another category and must
    // not be taken for Malformed.
    for (const Case& c : {Case{http::error::body_limit, HttpReadError::BodyTooLarge},
                          Case{http::error::header_limit, HttpReadError::HeadersTooLarge},
                          Case{http::error::bad_method, HttpReadError::Malformed},
                          Case{http::error::bad_version, HttpReadError::Malformed},
                          Case{http::error::end_of_stream, HttpReadError::Closed},
                          Case{http::error::partial_message, HttpReadError::Closed},
                          Case{boost::asio::error::connection_reset, HttpReadError::Closed},
                          Case{boost::system::error_code(static_cast<int>(http::error::bad_method), lookAlike),
                               HttpReadError::Closed}}) {
        EXPECT_EQ(ClassifyHttpReadError(c.ec), c.expected) << c.ec.category().name() << " " << c.ec.message();
    }
}

}  // namespace
}  // namespace hokm::server
