/* A C host's view of the library: the public header compiles as C, the shared library loads
 * with dlopen, every exported name resolves (the decorated C++ one included), and a few calls
 * made through the resolved pointers behave without any device.
 *
 * Usage: test_api_abi_c LIBRARY EXPORTED_SYMBOLS_LIST */

#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include "OvraCommLib.h"

/* Counts every failed check and every name that does not resolve; main exits with 1 unless it is
   still zero. */
static int failures = 0;

/* A failed check only records where it failed and counts it, so one run reports every failing
   check instead of stopping at the first. */
#define CHECK(cond)                                                         \
    do {                                                                    \
        if (!(cond)) {                                                      \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            ++failures;                                                     \
        }                                                                   \
    } while (0)

/* A missing name is counted as a failure here, and NULL is still returned so the caller can skip
   calls through it. */
static void* Resolve(void* library, const char* name)
{
    void* symbol = dlsym(library, name);
    if (symbol == NULL) {
        fprintf(stderr, "not exported: %s\n", name);
        ++failures;
    }
    return symbol;
}

/* Resolves every name of the list file; the number resolved. */
static int ResolveList(void* library, const char* listPath)
{
    char line[256];
    int count = 0;
    FILE* list = fopen(listPath, "r");
    if (list == NULL) {
        fprintf(stderr, "cannot read %s\n", listPath);
        ++failures;
        return 0;
    }
    while (fgets(line, sizeof line, list) != NULL) {
        /* strcspn gives the length of the text before the first CR or LF, so ending the string
           there drops a Unix or Windows line ending; a last line without one ends at its own
           terminator and is unchanged. */
        line[strcspn(line, "\r\n")] = '\0';
        /* Blank lines and lines starting with '#' are neither resolved nor counted. */
        if (line[0] == '\0' || line[0] == '#') {
            continue;
        }
        if (Resolve(library, line) != NULL) {
            ++count;
        }
    }
    fclose(list);
    return count;
}

typedef unsigned char (*MultiFrameFn)(signed char, unsigned char, unsigned char, unsigned char*, unsigned char);
typedef signed char (*ControllerParameterFn)(const char*, fnpt*);

static void CallWithoutDevice(void* library)
{
    /* Taking the type with __typeof__ from the header declaration makes each call below check its
       arguments against the public prototype. */
    __typeof__(&Ovra_get_software_version_Wrapper) version =
        (__typeof__(version))Resolve(library, "Ovra_get_software_version_Wrapper");
    __typeof__(&OFr_framesAvailable_Wrapper) framesAvailable =
        (__typeof__(framesAvailable))Resolve(library, "OFr_framesAvailable_Wrapper");
    __typeof__(&OCAN_Transmit_Wrapper) canTransmit =
        (__typeof__(canTransmit))Resolve(library, "OCAN_Transmit_Wrapper");
    /* This function is resolved by its decorated name, so its pointer type is the hand-written
       MultiFrameFn rather than one taken from a header declaration. */
    MultiFrameFn multiFrame = (MultiFrameFn)Resolve(library, "_Z31OFr_Transmit_MultiFrame_WrapperahhPhh");
    /* Each missing symbol is already counted by Resolve; the calls are skipped so that none goes
       through a null pointer. */
    if (version == NULL || framesAvailable == NULL || canTransmit == NULL || multiFrame == NULL) {
        return;
    }

    /* deviceVersion starts at 77 and must still be 77 after the call: with no device, the call
       answers 6 and fills in only the library's own version. */
    uint32_t libraryVersion = 0;
    uint32_t deviceVersion = 77;
    CHECK(version(0, &libraryVersion, &deviceVersion) == 6);
    CHECK(libraryVersion == OVRA_LIBRARY_VERSION);
    CHECK(deviceVersion == 77);

    CHECK(framesAvailable(127) == 6u);

    /* The header is zeroed so that every field is defined; the expected answer is the same 6 as
       for the other calls made without a device. */
    tCanTxHeader header;
    unsigned char data[64] = {0};
    memset(&header, 0, sizeof header);
    header.dataLength = 8;
    CHECK(canTransmit(-1, &header, data) == 6);

    unsigned char answer = 0;
    CHECK(multiFrame(1, 0, 1, &answer, 0) == 6);
}

/* The database functions answer 9 while no database is open; the lists clear their outputs
 * first all the same. */
static void CallWithoutDatabase(void* library)
{
    ControllerParameterFn controllerParameter =
        (ControllerParameterFn)Resolve(library, "_Z32OFr_Fibex_GetControllerParameterPKcP4fnpt");
    __typeof__(&OFr_Fibex_GetParameter) getParameter =
        (__typeof__(getParameter))Resolve(library, "OFr_Fibex_GetParameter");
    __typeof__(&OFr_AutoSar_GetAllSignalName_ByFrameName) signalNames =
        (__typeof__(signalNames))Resolve(library, "OFr_AutoSar_GetAllSignalName_ByFrameName");
    if (controllerParameter == NULL || getParameter == NULL || signalNames == NULL) {
        return;
    }

    fnpt node;
    tFrClusterParam cluster;
    tFrCcParam cc;
    /* Every byte of the node is 0xA5, and listenTimeout must still read 0xA5A5A5A5 after both
       calls, so answering 9 leaves the node record untouched. */
    memset(&node, 0xA5, sizeof node);
    CHECK(controllerParameter("EngineEcu", &node) == 9);
    CHECK(getParameter("Powertrain", "EngineEcu", &cluster, &node, &cc) == 9);
    CHECK(node.listenTimeout == 0xA5A5A5A5u);

    /* Capacity 5 is passed for a 6-byte buffer whose last byte is 'G': the expected result has the
       five bytes cleared and 'G' kept, so the clearing stays within the given capacity, and both
       counts are zeroed. */
    char names[6] = {'x', 'x', 'x', 'x', 'x', 'G'};
    int32_t total = -1;
    uint32_t copied = 7;
    CHECK(signalNames("EngineStatus", names, 5, &total, &copied) == 9);
    CHECK(memcmp(names, "\0\0\0\0\0G", 6) == 0);
    CHECK(total == 0 && copied == 0);
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s LIBRARY EXPORTED_SYMBOLS_LIST\n", argv[0]);
        return 2;
    }
    /* RTLD_NOW binds every undefined symbol at load time, so a missing dependency fails here and
       not at the first call; with RTLD_LOCAL the names are found only through this handle. */
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == NULL) {
        fprintf(stderr, "dlopen: %s\n", dlerror());
        return 1;
    }
    const int resolved = ResolveList(library, argv[2]);
    CallWithoutDevice(library);
    CallWithoutDatabase(library);
    dlclose(library);

    printf("%d names resolved, %d failures\n", resolved, failures);
    /* The run passes only with no failures and at least one resolved name, so an empty list or one
       holding only comments also fails. */
    return failures == 0 && resolved > 0 ? 0 : 1;
}
