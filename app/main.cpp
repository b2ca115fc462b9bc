#include <cstdio>

int main() {
    std::fputs("Orrivane 4.1a: the animation shell is not part of this build yet.\n", stderr);
    return 0;
}
