/* Пример программы на C (Borland C++ для DOS), которая вызывает регулятор из ctrl.asm (Ассемблер 80x86
   с 80x87): читает входной сигнал по одному числу на такт (из файла, указанного в командной строке, или
   со стандартного ввода) и печатает выходной сигнал.
   Сборка: tasm ctrl.asm, затем bcc -ml -f87 asm_exam.c ctrl.obj */
#include <stdio.h>

/* Компилятор добавляет к именам "_": регулятор видит их как _Input0, _Output0, _Initialization,
   _Controller. Процедуры регулятора дальние (far) и без параметров. */
float Input0, Output0;
extern void far Initialization(void);
extern void far Controller(void);

int main(int argc, char **argv)
{
  FILE *in = argc > 1 ? fopen(argv[1], "r") : stdin;
  double x;
  if (!in) {
    fprintf(stderr, "Не могу открыть %s\n", argv[1]);
    return 1;
  }
  Initialization();
  while (fscanf(in, "%lf", &x) == 1) {
    Input0 = (float)x;
    Controller();
    printf("%.9g\n", (double)Output0);
  }
  return 0;
}
