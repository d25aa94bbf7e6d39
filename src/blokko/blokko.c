/* blokko: the example user-block plug-in, a quadrant-correct arctangent of the top and bottom inputs. */
#include "mivo_userblock.h"

#include <math.h>

/* The library keeps no state of its own; the host's table is the same for every block. */
static const MivoHost *host;

void SetHost(const MivoHost *table) { host = table; }

static void Show(const char *text, const char *caption, uint32_t type)
{
    if (host && host->size >= sizeof(MivoHost) && host->MessageBox) host->MessageBox(text, caption, type);
}

void About(void) { Show("Функция atan2!", "О DLL", MIVO_MB_OK); }

/* Inputs at the top and at the bottom, none at the left or the right; the output leaves anywhere. */
uint8_t OnCompile(uint8_t side_up, uint8_t side_right, uint8_t side_down, uint8_t side_left)
{
    if (side_up == MIVO_SIDE_INPUT && side_right != MIVO_SIDE_INPUT && side_down == MIVO_SIDE_INPUT &&
        side_left != MIVO_SIDE_INPUT)
        return 1;
    Show("Входы у блока только сверху и снизу!", "Ошибка", MIVO_MB_OK | MIVO_MB_ICONERROR);
    return 0;
}

double GetTickStep(void) { return 1.0; }

/* The angle of the point (x_down, x_up) in (-pi, pi]. A zero of either sign counts as +0, so that
 * (-0, -1) gives pi rather than -pi and (0, -0) gives 0 rather than pi. */
double OnTick(double Time, double dTime, double x_up, double x_right, double x_down, double x_left)
{
    (void)Time;
    (void)dTime;
    (void)x_right;
    (void)x_left;
    if (x_up == 0.0) x_up = 0.0;
    if (x_down == 0.0) x_down = 0.0;
    return atan2(x_up, x_down);
}
