/* A test plug-in exporting all nine entry points and SetHost; it writes every call into a log. */
#include "mivo_userblock.h"

#include <stdio.h>
#include <string.h>

static char log_text[8192];
static uint8_t accept = 1;
static double tick_step = 0.125;
static const MivoHost *host;

static void Note(const char *event)
{
    const size_t used = strlen(log_text);
    snprintf(log_text + used, sizeof log_text - used, "%s%s", used ? "; " : "", event);
}

/* Test hooks, found by the test itself with dlsym. */
MIVO_EXPORT const char *TestLog(void) { return log_text; }
MIVO_EXPORT void TestClearLog(void) { log_text[0] = '\0'; }
MIVO_EXPORT void TestSetAccept(uint8_t value) { accept = value; }
MIVO_EXPORT void TestSetStep(double value) { tick_step = value; }

void SetHost(const MivoHost *table)
{
    char event[64];
    host = table;
    snprintf(event, sizeof event, "SetHost %u %u", (unsigned)table->size, (unsigned)table->version);
    Note(event);
}

void About(void)
{
    Note("About");
    host->MessageBox("Все девять функций", "О тестовой DLL", MIVO_MB_ICONWARNING);
}

void OnInit(void) { Note("OnInit"); }
void OnDone(void) { Note("OnDone"); }
void OnParam(void) { Note("OnParam"); }

uint8_t OnCompile(uint8_t side_up, uint8_t side_right, uint8_t side_down, uint8_t side_left)
{
    char event[64];
    snprintf(event, sizeof event, "OnCompile %u %u %u %u", side_up, side_right, side_down, side_left);
    Note(event);
    return accept;
}

double GetTickStep(void)
{
    Note("GetTickStep");
    return tick_step;
}

void OnRun(double dTime)
{
    char event[64];
    snprintf(event, sizeof event, "OnRun %g", dTime);
    Note(event);
}

/* Each side's input lands in its own decimal digit: up in units, right in tens, down in hundreds,
 * left in thousands. */
double OnTick(double Time, double dTime, double x_up, double x_right, double x_down, double x_left)
{
    char event[128];
    snprintf(event, sizeof event, "OnTick %g %g %g %g %g %g", Time, dTime, x_up, x_right, x_down, x_left);
    Note(event);
    return x_up + 10 * x_right + 100 * x_down + 1000 * x_left;
}

void OnStop(void) { Note("OnStop"); }
