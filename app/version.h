// The program's version, named once for the resource script, the About box and the crash report.
#pragma once

#define KORVI_VERSION_MAJOR 4
#define KORVI_VERSION_MINOR 0
#define KORVI_VERSION_PATCH 0

#define KORVI_STRINGIZE_(x) #x
#define KORVI_STRINGIZE(x) KORVI_STRINGIZE_(x)
// "4.0.0.0": the four-part form of the version resource.
#define KORVI_VERSION_RESOURCE_TEXT                                                                    \
    KORVI_STRINGIZE(KORVI_VERSION_MAJOR) "." KORVI_STRINGIZE(KORVI_VERSION_MINOR) "."                  \
        KORVI_STRINGIZE(KORVI_VERSION_PATCH) ".0"
