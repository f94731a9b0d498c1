#include <cstdio>
int main() { std::puts("cafe"); return 0; }
