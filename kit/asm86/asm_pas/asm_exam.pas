{ Пример программы на Turbo Pascal, которая вызывает регулятор из ctrl.asm (Ассемблер 80x86 с 80x87):
  читает входной сигнал по одному числу на такт (из файла, указанного в командной строке, или со
  стандартного ввода) и печатает выходной сигнал.
  Сборка: tasm ctrl.asm, затем tpc asm_exam.pas (ctrl.obj подключается директивой $L). }
program asm_exam;

{$N+}                { числа Single и сопроцессор 80x87 }

var
  _Input0, _Output0: Single;  { переменные, которые регулятор объявил как extrn }
  f: text;
  x: Double;

{$L ctrl.obj}
procedure _Initialization; far; external;
procedure _Controller; far; external;

begin
  if ParamCount > 0 then Assign(f, ParamStr(1)) else Assign(f, '');
  Reset(f);
  _Output0 := 0;
  _Initialization;
  while not Eof(f) do
  begin
    Readln(f, x);
    _Input0 := x;
    _Controller;
    Writeln(_Output0:0:9);
  end;
  Close(f);
end.
