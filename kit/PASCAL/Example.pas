{ Пример программы, управляющей регулятором из модуля Ctrl: читает входной сигнал по одному числу на
  такт (из файла, указанного в командной строке, или со стандартного ввода) и печатает выходной сигнал. }
program Example;

uses Ctrl;

var
  f: text;
  x, y: Float;
begin
  if ParamCount > 0 then Assign(f, ParamStr(1)) else Assign(f, '');
  Reset(f);
  Initialization;
  while not Eof(f) do
  begin
    Readln(f, x);
    Controller(x, y);
    Writeln(y:0:9);
  end;
  Close(f);
end.
