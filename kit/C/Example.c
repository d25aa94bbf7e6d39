/* Пример программы, управляющей регулятором из Ctrl.c: читает входной сигнал по одному числу на такт
   (из файла, указанного в командной строке, или со стандартного ввода) и печатает выходной сигнал. */
#include <stdio.h>

#include "Ctrl.c"

int main(int argc, char **argv)
{
  FILE *in = argc > 1 ? fopen(argv[1], "r") : stdin;
  double x;
  float y = 0;
  if (!in) {
    fprintf(stderr, "Не могу открыть %s\n", argv[1]);
    return 1;
  }
  Initialization();
  while (fscanf(in, "%lf", &x) == 1) {
    Controller((float)x, &y);
    printf("%.9g\n", (double)y);
  }
  return 0;
}
