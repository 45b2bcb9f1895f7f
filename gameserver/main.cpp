// hokm-server entry point.
#include <cstdio>

int main() {
  std::fputs("hokm-server: not ready\n", stderr);
  return 1;
}
