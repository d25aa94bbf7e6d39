/* mivo_userblock.h: the entry points a Mivo user-block plug-in exports and the services the host lends it. */
#ifndef MIVO_USERBLOCK_H
#define MIVO_USERBLOCK_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/*
 * A plug-in is an ELF shared object. The host opens it with dlopen(RTLD_NOW | RTLD_LOCAL) by the path
 * the block names, finds these entry points with dlsym by their exact names and calls them with the
 * platform's C calling convention. About, GetTickStep and OnTick are required; a library that lacks one
 * of them is refused. The others may be left out and the host then skips their calls.
 *
 * Load order: the host resolves every name, hands over its services through SetHost (when exported),
 * then calls OnInit. Before unloading it calls OnDone. Every block that holds the library loads it once
 * more, so a plug-in that keeps state per block must manage it itself.
 *
 * Sides are passed in the order top, right, bottom, left.
 */

/* Side flags passed to OnCompile. */
#define MIVO_SIDE_NONE 0
#define MIVO_SIDE_INPUT 1
#define MIVO_SIDE_OUTPUT 2

/* Message box types: a single OK button and an optional icon. */
#define MIVO_MB_OK 0x00u
#define MIVO_MB_ICONERROR 0x10u
#define MIVO_MB_ICONQUESTION 0x20u
#define MIVO_MB_ICONWARNING 0x30u
#define MIVO_MB_ICONINFORMATION 0x40u

#define MIVO_HOST_VERSION 1u

/* The host's services. Valid from SetHost until the library is unloaded; later versions only append
 * fields, so a plug-in checks `size` before it reads a field that a later version added. */
typedef struct MivoHost {
    uint32_t size;    /* sizeof(MivoHost) as the host was built */
    uint32_t version; /* MIVO_HOST_VERSION */
    /* Shows a modal message box. `text` and `caption` are UTF-8 (text that is not valid UTF-8 is read
     * as code page 1251); `type` is one of the MIVO_MB_ values. */
    void (*MessageBox)(const char *text, const char *caption, uint32_t type);
} MivoHost;

typedef void (*MivoProcedure)(void);
typedef uint8_t (*MivoOnCompileEntry)(uint8_t side_up, uint8_t side_right, uint8_t side_down, uint8_t side_left);
typedef double (*MivoGetTickStepEntry)(void);
typedef void (*MivoOnRunEntry)(double dTime);
typedef double (*MivoOnTickEntry)(double Time, double dTime, double x_up, double x_right, double x_down,
                                  double x_left);
typedef void (*MivoSetHostEntry)(const MivoHost *host);

/* The host includes this header for the types only. */
#ifndef MIVO_USERBLOCK_TYPES_ONLY

#if defined(__GNUC__)
#define MIVO_EXPORT __attribute__((visibility("default")))
#else
#define MIVO_EXPORT
#endif

/* Required: shows what the library is ("О DLL" in the setup dialog). */
MIVO_EXPORT void About(void);
/* Optional: after loading, once per block that holds the library. */
MIVO_EXPORT void OnInit(void);
/* Optional: right before the library is unloaded. */
MIVO_EXPORT void OnDone(void);
/* Optional: shows the library's own settings window ("Свойства"). */
MIVO_EXPORT void OnParam(void);
/* Optional: at every compile; the flags are MIVO_SIDE_ values. Returns 0 to reject the wiring. */
MIVO_EXPORT uint8_t OnCompile(uint8_t side_up, uint8_t side_right, uint8_t side_down, uint8_t side_left);
/* Required: the largest model step the block accepts, seconds. */
MIVO_EXPORT double GetTickStep(void);
/* Optional: at the start of every run, with its step. */
MIVO_EXPORT void OnRun(double dTime);
/* Required: at every model step; the inputs are 0 on sides with nothing connected. Returns the output. */
MIVO_EXPORT double OnTick(double Time, double dTime, double x_up, double x_right, double x_down, double x_left);
/* Optional: at the end of every run. */
MIVO_EXPORT void OnStop(void);
/* Optional: the host's services, before OnInit. */
MIVO_EXPORT void SetHost(const MivoHost *host);

#endif /* MIVO_USERBLOCK_TYPES_ONLY */

#ifdef __cplusplus
}
#endif

#endif /* MIVO_USERBLOCK_H */
