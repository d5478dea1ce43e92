#include "inspectorbenches.h"

#include <cstdio>

void runIconSearchBench()
{
    std::puts("iconsearch: not measured yet");
}
