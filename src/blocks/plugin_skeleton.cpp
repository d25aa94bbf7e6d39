// The skeleton texts: the contract's nine entry points, the host table they show messages through, and
// the build line for this platform.
#include "blocks/plugin_skeleton.h"

#include "blocks/plugin_contract.h"
#include "model/user_interface.h"
#include "platform/code_page.h"
#include "platform/output_file.h"

#include <vector>

namespace mivo {
namespace {

// A comment frame: `top` and `bottom` lines, then each text line between `left` and `right`, padded
// with blanks to the width of the frame (a longer line is left as it is).
std::string Frame(std::string_view top, std::string_view bottom, std::string_view left, std::string_view right,
                  const std::vector<std::string>& lines) {
    const std::size_t inner = DecodeUtf8(top).size() - DecodeUtf8(left).size() - DecodeUtf8(right).size();
    std::string text = std::string(top) + "\n";
    for (const std::string& line : lines) {
        const std::size_t width = DecodeUtf8(line).size();
        text +=
            std::string(left) + line + std::string(width < inner ? inner - width : 0, ' ') + std::string(right) + "\n";
    }
    return text + std::string(bottom) + "\n";
}

constexpr std::string_view kPascalBody = R"PAS(
{ Окна сообщений показывает программа: таблицу своих функций }
{ она передает через SetHost до вызова OnInit.               }
type
  TMivoMessageBox = procedure(text, caption: PChar; flags: LongWord); cdecl;
  PMivoHost = ^TMivoHost;
  TMivoHost = record
    size, version: LongWord;
    MessageBox: TMivoMessageBox;
  end;

const
  mb_Ok = 0;

var
  Host: PMivoHost = nil;

  procedure SetHost(table: PMivoHost); cdecl; export;
  begin
    Host := table;
  end;

  procedure MessageBox(owner: PtrUInt; text, caption: PChar; flags: LongWord);
  begin
    if (Host <> nil) and Assigned(Host^.MessageBox) then
      Host^.MessageBox(text, caption, flags);
  end;

  {----------------------------------}
  { Эта процедура вызывается, когда  }
  { пользователь вызвал "о программе"}
  {----------------------------------}
  Procedure About; cdecl; export;
  begin
    MessageBox(0,'Мой блок пользователя','О DLL-библиотеке',mb_Ok);
  end;

  {******************************************}
  { Необязательная процедура и может         }
  { быть удалена из DLL                      }
  {------------------------------------------}
  { Вызывается при создании нового блока.    }
  { Должна зарезервировать память, если надо }
  { и т.п.                                   }
  {------------------------------------------}
  procedure OnInit; cdecl; export;
  begin
  end;

  {*******************************************}
  { Необязательная процедура и может          }
  { быть удалена из DLL                       }
  {-------------------------------------------}
  { Вызывается при закрытии DLL               }
  { Должна выгрузить память из под себя и т.п.}
  {*******************************************}
  procedure OnDone; cdecl; export;
  begin
  end;

  {****************************************}
  { Необязательная процедура и может       }
  { быть удалена из DLL                    }
  {----------------------------------------}
  { Вызывается, когда пользователь         }
  { выбрал "Свойства DLL"                  }
  { Процедура должна открыть окно настроек,}
  { если таковые у нее есть.               }
  {----------------------------------------}
  procedure OnParameters; cdecl; export;
  begin
  end;

  {-------------------------------------------}
  { Вызывается при компиляции.                }
  { На входе:                                 }
  {   side_xxx - входы/выходы:                }
  {     0 - нет                               }
  {     1 - вход                              }
  {     2 - выход                             }
  { Возвращает:                               }
  {   TRUE, если все Ok, иначе FALSE.         }
  {-------------------------------------------}
  function OnCompile(side_up, side_right, side_down, side_left:Byte):Boolean; cdecl; export;
  begin
    OnCompile:=True;
  end;

  {----------------------------------}
  { Должная возвращать рекомендуемый }
  { шаг расчета данного блока.       }
  {----------------------------------}
  function GetTickStep:double; cdecl; export;
  begin
    GetTickStep:=1;
  end;

  {**********************************}
  { Необязательная процедура и может }
  { быть удалена из DLL              }
  {----------------------------------}
  { вызывается перед запуском        }
  { dTime - шаг рассчета             }
  {**********************************}
  procedure OnRun(dTime:double); cdecl; export;
  begin
  end;

  {***************************************}
  { Вызывается на каждый шаг расчета      }
  { На входе:                             }
  {    Time  - время в системе            }
  {    dTime - шаг расчета                }
  {    x_xxx - входные сигнал с           }
  {            соответствующей стороны.   }
  { Возвращает:                           }
  {    Выходной сигнал блока              }
  {***************************************}
  function OnTick(Time, dTime, x_up, x_right, x_down, x_left : double):double; cdecl; export;
  begin
    OnTick:=0;
  end;

  {**********************************}
  { Необязательная процедура и может }
  { быть удалена из DLL              }
  {----------------------------------}
  { Вызывается по окончанию запуска  }
  {**********************************}
  procedure OnStop; cdecl; export;
  begin
  end;

exports
  About name 'About',
  OnInit name 'OnInit',
  OnDone name 'OnDone',
  OnParameters name 'OnParam',
  OnCompile name 'OnCompile',
  GetTickStep name 'GetTickStep',
  OnRun name 'OnRun',
  OnTick name 'OnTick',
  OnStop name 'OnStop',
  SetHost name 'SetHost';

begin
end.
)PAS";

constexpr std::string_view kCBody = R"C(
#include "mivo_userblock.h"

/********************************\
| SetHost - функции программы    |
\********************************/
static const MivoHost *host;

void SetHost(const MivoHost *table)
{
  host = table;
}

/* Окна сообщений показывает программа. */
static void MessageBox(void *owner, const char *text, const char *caption, uint32_t type)
{
  (void)owner;
  if (host && host->MessageBox) host->MessageBox(text, caption, type);
}

  /**********************************\
  | Эта функция вызывается, когда    |
  | пользователь вызвал "о программе"|
  \**********************************/
  void About(void)
  {
    MessageBox(0,"Мой блок пользователя","О DLL-библиотеке",MIVO_MB_OK);
  }

  /******************************************\
  | Необязательная функция и может           |
  | быть удалена из DLL                      |
  |------------------------------------------|
  | Вызывается при создании нового блока.    |
  | Должна зарезервировать память, если надо |
  | и т.п.                                   |
  \******************************************/
  void OnInit(void)
  {
  }

  /*******************************************\
  | Необязательная функция и может            |
  | быть удалена из DLL                       |
  |-------------------------------------------|
  | Вызывается при закрытии DLL               |
  | Должна выгрузить память из под себя и т.п.|
  \*******************************************/
  void OnDone(void)
  {
  }

  /****************************************\
  | Необязательная функция и может         |
  | быть удалена из DLL                    |
  |----------------------------------------|
  | Вызывается, когда пользователь         |
  | выбрал "Свойства DLL"                  |
  | Процедура должна открыть окно настроек,|
  | если таковые у нее есть.               |
  \****************************************/
  void OnParam(void)
  {
  }

  /*******************************************\
  | Вызывается при компиляции.                |
  |На входе:                                  |
  |   side_xxx - входы/выходы:                |
  |     0 - нет                               |
  |     1 - вход                              |
  |     2 - выход                             |
  | Возвращает:                               |
  |   TRUE, если все Ok, иначе FALSE.         |
  \*******************************************/
  uint8_t OnCompile(uint8_t side_up,
                    uint8_t side_right,
                    uint8_t side_down,
                    uint8_t side_left)
  {
    return 1;
  }

  /**********************************\
  | Должная возвращать рекомендуемый |
  | шаг расчета данного блока.       |
  \**********************************/
  double GetTickStep(void)
  {
    return 0.1;
  }

  /**********************************\
  | Необязательная функция и может   |
  | быть удалена из DLL              |
  |----------------------------------|
  | вызывается перед запуском        |
  | dTime - шаг рассчета             |
  \**********************************/
  void OnRun(double dTime)
  {
  }

  /***************************************\
  | Вызывается на каждый шаг расчета      |
  | На входе:                             |
  |    Time  - время в системе            |
  |    dTime - шаг расчета                |
  |    x_xxx - входные сигнал с           |
  |            соответствующей стороны.   |
  | Возвращает:                           |
  |    Выходной сигнал блока              |
  \***************************************/
  double OnTick(double Time,
                double dTime,
                double x_up,
                double x_right,
                double x_bottom,
                double x_left)
  {
    return 0;
  }

  /**********************************\
  | Необязательная функция и может   |
  | быть удалена из DLL              |
  |----------------------------------|
  | Вызывается по окончанию запуска  |
  \**********************************/
  void OnStop(void)
  {
  }
)C";

std::string FileNameOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Code page 1251 with CR LF, as the skeletons are kept.
std::string SourceBytes(std::string_view text) {
    std::string crlf;
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return FromUtf8(CodePage::Cp1251, crlf);
}

bool WriteSource(const std::string& path, std::string_view text) {
    if (WriteOutputFile(path, SourceBytes(text))) return true;
    CurrentUserInterface().ShowMessage("Ошибка в записи файла!", MessageKind::Error);
    return false;
}

}  // namespace

std::string SkeletonBaseName(std::string_view path) {
    const std::string name = FileNameOf(path);
    return name.substr(0, name.find('.'));
}

std::string DefinitionFilePath(std::string_view cSourcePath) {
    const std::size_t slash = cSourcePath.rfind('/');
    const std::string folder(slash == std::string_view::npos ? std::string_view() : cSourcePath.substr(0, slash + 1));
    return folder + SkeletonBaseName(cSourcePath) + ".def";
}

std::string PascalSkeleton(std::string_view baseName, std::string_view sourceFileName) {
    const std::string base(baseName);
    const std::string source(sourceFileName);
    const std::string stem = source.substr(0, source.rfind('.'));  // Free Pascal names the library after it
    const std::string frame(39, '-');
    return Frame("{" + frame + "}", "{" + frame + "}", "{ ", " }",
                 {
                     "Mivo: DLL-библиотека для блока",
                     "пользователя.",
                     "Сборка: fpc " + source,
                     "Получится библиотека lib" + stem + ".so,",
                     "ее и выбирают в блоке.",
                 }) +
           "Library " + base + ";\n" + std::string(kPascalBody);
}

std::string CSkeleton(std::string_view baseName, std::string_view sourceFileName, std::string_view definitionFileName) {
    const std::string base(baseName);
    const std::string source(sourceFileName);
    const std::string def(definitionFileName);
    const std::string stars(32, '*');
    return Frame("/" + stars + "\\", "\\" + stars + "/", "| ", " |",
                 {
                     "Mivo: DLL-библиотека для блока",
                     "пользователя.",
                     "Экспорт задает файл " + def + ".",
                     "Сборка:",
                     "  gcc -shared -fPIC -O2",
                     "    -I<папка mivo_userblock.h>",
                     "    -Wl,--version-script=" + def,
                     "    -o lib" + base + ".so " + source,
                 }) +
           std::string(kCBody);
}

std::string DefinitionFile(std::string_view baseName, std::string_view definitionFileName) {
    std::string text = "# " + std::string(definitionFileName) + "\n";
    text += "# LIBRARY     " + std::string(baseName) + "\n";
    text += "# DESCRIPTION 'DLL для блока пользователя для пакета \"Mivo\"'\n";
    text += "# Список экспорта для компоновщика: -Wl,--version-script=" + std::string(definitionFileName) + "\n";
    text += "{\n  global:\n";
    for (const PluginEntryInfo& entry : kPluginEntries) text += std::string(12, ' ') + std::string(entry.name) + ";\n";
    text += std::string(12, ' ') + std::string(kSetHostEntry) + ";\n";
    text += "  local: *;\n};\n";
    return text;
}

bool WritePascalSkeleton(const std::string& path) {
    return WriteSource(path, PascalSkeleton(SkeletonBaseName(path), FileNameOf(path)));
}

bool WriteCSkeleton(const std::string& path) {
    const std::string base = SkeletonBaseName(path);
    const std::string defPath = DefinitionFilePath(path);
    const std::string defName = FileNameOf(defPath);
    return WriteSource(defPath, DefinitionFile(base, defName)) &&
           WriteSource(path, CSkeleton(base, FileNameOf(path), defName));
}

}  // namespace mivo
