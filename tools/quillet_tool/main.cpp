#include "tool.h"

int main(int argc, char** argv) {
    return RunQuilletTool(argc, argv, stdout, stderr);
}
