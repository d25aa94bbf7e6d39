/* A test plug-in built once per required entry point with that one left out (OMIT_ABOUT, OMIT_STEP,
 * OMIT_TICK), or with every optional one left out (REQUIRED_ONLY). It logs what it is asked to do. */
#include "mivo_userblock.h"

#include <stdio.h>
#include <string.h>

static char log_text[1024];

static void Note(const char *event)
{
    const size_t used = strlen(log_text);
    snprintf(log_text + used, sizeof log_text - used, "%s%s", used ? "; " : "", event);
}

MIVO_EXPORT const char *TestLog(void) { return log_text; }

#ifndef OMIT_ABOUT
void About(void) { Note("About"); }
#endif

#ifndef OMIT_STEP
double GetTickStep(void) { return 0.5; }
#endif

#ifndef OMIT_TICK
/* The model time, so that a test sees which time the host passed. */
double OnTick(double Time, double dTime, double x_up, double x_right, double x_down, double x_left)
{
    (void)dTime, (void)x_up, (void)x_right, (void)x_down, (void)x_left;
    return Time;
}
#endif

#ifndef REQUIRED_ONLY
void SetHost(const MivoHost *table)
{
    (void)table;
    Note("SetHost");
}
void OnInit(void) { Note("OnInit"); }
void OnDone(void) { Note("OnDone"); }
#endif
