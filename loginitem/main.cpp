// KolvexLoginItem add|remove: puts the status application into the login items of every user
// of this host, or takes it out. Prints nothing and always exits with 0.

#include "loginitem/KolvexLoginItem.h"

#include <cstring>

int main(int argc, char* argv[]) {
    if (argc != 2) return 0;
    if (std::strcmp(argv[1], "add") == 0)
        KolvexLoginItem(1);
    else if (std::strcmp(argv[1], "remove") == 0)
        KolvexLoginItem(0);
    return 0;
}
