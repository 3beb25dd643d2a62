#include <cstdio>

int main() {
    std::puts("sumwell3: the terminal face is not wired yet");
    return 1;
}
