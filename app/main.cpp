#include <cstdio>

int main() {
    std::puts("crowd");
    return 0;
}
