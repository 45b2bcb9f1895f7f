#pragma once
// PostgreSQL and Redis for tests, from the installed Debian packages: the pair the test run
// started (ctest's services fixture; HOKM_TEST_SERVICES names its folder) or, for a test
// program run by hand, a pair started on first use and stopped when the program exits.
// Each caller gets its own fresh database and its own Redis key space.

#include <string>

namespace hokm::testing {

class TestServices {
public:
    static TestServices& Get();

    // A new, empty database on the shared PostgreSQL server, its address with the password.
    std::string FreshPostgresUrl();
    // The same address without the password, for a server process that reads it from PGPASSWORD.
    static std::string WithoutPassword(const std::string& url);
    const std::string& Password() const { return password_; }
    std::string RedisUrl() const { return redisUrl_; }
    // A cluster name no other test uses: the prefix of its Redis keys and channels.
    std::string FreshClusterName();

    ~TestServices();
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

private:
    TestServices();
    std::string folder_;
    bool owned_ = false;  // started by this process, stopped by it
    std::string adminUrl_;
    std::string redisUrl_;
    std::string password_;
    int next_ = 0;
};

}  // namespace hokm::testing
