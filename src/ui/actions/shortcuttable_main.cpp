// Prints every keyboard shortcut of the program as a Markdown table.
#include "actiontable.h"

#include <cstdio>

int main()
{
    std::fputs(zel::ShortcutTable().toUtf8().constData(), stdout);
    return 0;
}
