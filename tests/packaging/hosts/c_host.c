/* A C host linked against the installed library: the library's own version comes back
 * whatever the handle, and a handle that names no connection is refused with 6. */
#include <stdio.h>

#include <OvraCommLib.h>

int main(void)
{
    uint32_t library = 0;
    uint32_t device = 0;
    const unsigned char result = Ovra_get_software_version_Wrapper(0, &library, &device);
    printf("c host: result %u, library version 0x%08x\n", (unsigned)result, (unsigned)library);
    return result == 6 && library != 0 ? 0 : 1;
}
