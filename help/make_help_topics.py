#!/usr/bin/env python3
"""Writes the help of the workbench: one HTML page per context number (7000 + type code for every part of the
palette, 10000 + code for every fault, the windows' own numbers), the contents (index.html), the subject index
(keywords.html), the first steps (start.html), the pictures of the parts (pictures/) and the user manual that
joins every page into one file (manual.html).

What the program knows comes from the program: names, parameter captions and defaults, the step a block asks
for, whether it generates code, the palette and the fault messages are exported by mivo-help-export; what it
cannot know is written once per block, fault and window in help/text/*.txt. A palette part, a parameter or a
fault without its text stops the generator.

Usage: python3 help/make_help_topics.py PATH/TO/mivo-help-export [FOLDER]   (or: cmake --build BUILD --target help_topics)
The pages go into help/ itself, or into FOLDER (a test compares such a copy with the pages kept in help/)."""
import html
import json
import pathlib
import re
import subprocess
import sys

root = pathlib.Path(__file__).resolve().parent
if len(sys.argv) not in (2, 3):
    sys.exit("usage: make_help_topics.py PATH/TO/mivo-help-export [FOLDER]")
out = pathlib.Path(sys.argv[2]) if len(sys.argv) == 3 else root
pictures = out / "pictures"


def fail(message):
    sys.exit("make_help_topics: " + message)


def read_sections(name):
    """A text file of sections "[key]" followed by "field: value" lines; a line starting with blanks continues
    the previous value. Returns {key: {field: value}}; the fields keep their order."""
    sections, fields, field = {}, None, None
    for number, line in enumerate((root / "text" / name).read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        if line.startswith("["):
            fields = sections.setdefault(line.strip()[1:-1], {})
            field = None
        elif line[0].isspace() and field:
            fields[field] += " " + line.strip()
        elif ":" in line and fields is not None:
            field, value = line.split(":", 1)
            field = field.strip()
            fields[field] = value.strip()
        else:
            fail("%s:%d: expected [section] or field: value" % (name, number))
    return sections


def export(tool):
    pictures.mkdir(parents=True, exist_ok=True)
    for old in pictures.glob("*.png"):
        old.unlink()
    text = subprocess.run([tool, str(pictures)], check=True, capture_output=True, encoding="utf-8").stdout
    return json.loads(text)


e = html.escape
data = export(sys.argv[1])
parts = {p["code"]: p for p in data["parts"]}
messages = {f["code"]: f["message"] for f in data["faults"]}
blocks = read_sections("blocks.txt")
faults = read_sections("faults.txt")
windows = read_sections("windows.txt")
guide = read_sections("start.txt")
pages = {}  # file name -> (title, body), in the order of the manual

NAV = '<p class="nav"><a href="index.html">Содержание</a> · <a href="keywords.html">Указатель</a> · ' \
      '<a href="start.html">Первые шаги</a></p>'

# What the frequency analyses make of a block of each compile class.
ANALYSIS = {
    0: "Источник сигнала не входит в передаточную функцию контура: контур начинается в точке после него.",
    1: "Статическое линейное звено: при расчёте W(s), ЛАЧХ/ФЧХ и годографа входит в контур своей передаточной "
       "функцией.",
    2: "Нелинейный блок: в W(s) его нет. Годограф с ЭККУ и критерий Попова выделяют его как нелинейную часть "
       "контура; упрощение структуры и синтез с ним невозможны (ошибка 34).",
    3: "Суммирующий блок: при расчёте W(s) каждый вход входит со своим знаком (+1 или −1), так замыкаются "
       "обратные связи контура.",
    4: "Линейное звено с памятью: при расчёте W(s), ЛАЧХ/ФЧХ и годографа входит в контур своей передаточной "
       "функцией.",
    5: "Особый блок: частотная характеристика у него не определена, поэтому W(s), ЛАЧХ/ФЧХ и годограф контура, "
       "в который он входит, не строятся (<a href=\"10039.html\">ошибка 39</a>).",
}


def fault_link(code):
    return '<a href="%d.html">ошибка %d</a> — «%s»' % (10000 + code, code, e(messages[code]))


def block_page(code, tab):
    part, text = parts[code], blocks.get(str(code))
    if text is None:
        fail("help/text/blocks.txt has no [%d] for \"%s\"" % (code, part["name"]))
    body = ['<p><img src="pictures/%d.png" alt="%s" width="41" height="41"> Группа палитры «%s», код типа %d.</p>'
            % (code, e(part["name"]), e(tab), code)]
    body.append("<h2>Что вычисляет</h2>\n<p>%s</p>" % text["computes"])
    if "formula" in text:
        body.append('<p class="formula"><b>%s</b></p>' % text["formula"])
    if "scheme" in text:
        body.append("<h2>Расчёт на шаге</h2>\n<p>%s</p>" % text["scheme"])
    body.append("<h2>Параметры</h2>")
    if part["params"]:
        body.append("<p>Окно «Свойства блока» (правая кнопка мыши на блоке) показывает параметры в этом порядке; в "
                    "поле можно писать выражение.</p>\n<dl>")
        for index, param in enumerate(part["params"]):
            about = text.get("param%d" % index)
            if about is None:
                fail("[%d] of help/text/blocks.txt has no param%d for \"%s\"" % (code, index, param["caption"]))
            meaning, unit, limits = (s.strip() for s in (about.split(" | ") + ["", ""])[:3])
            body.append("<dt>%s</dt>\n<dd>%s Единица: %s. Допустимо: %s. По умолчанию: %s.</dd>"
                        % (e(param["caption"]), meaning, unit or "нет", limits or "любое число", e(param["default"])))
        body.append("</dl>")
    elif "settings" in text:
        body.append("<p>%s</p>" % text["settings"])
    else:
        body.append("<p>Параметров нет.</p>")
    body.append("<h2>Входы и выход</h2>\n<p>%s</p>" % text["inputs"])
    if "blockClass" in part:
        step = text.get("step", "")
        if part["step"] is None:
            step += " Новый блок шаг не ограничивает."
        else:
            step += " Новый блок (с параметрами по умолчанию) просит шаг не больше %s с." % e(part["step"])
        body.append("<h2>Шаг расчёта</h2>\n<p>Кнопка «Авто» в окне настройки переходного процесса берёт наименьший "
                    "шаг, который просят блоки схемы. %s</p>" % step.strip())
    codes = [int(c) for c in text.get("faults", "").split()]
    body.append("<h2>Сообщения об ошибках</h2>")
    if codes:
        body.append("<ul>%s</ul>" % "".join("<li>%s</li>" % fault_link(c) for c in codes))
    else:
        body.append("<p>Проверка схемы у этого блока ошибок не находит: он принимает любые подключения и параметры.</p>")
    if "blockClass" in part:
        body.append("<h2>Частотный анализ</h2>\n<p>%s</p>" % text.get("analysis", ANALYSIS[part["blockClass"]]))
        body.append("<h2>Генерация программы</h2>")
        if part["generatesCode"]:
            body.append("<p>Генератор программы (<a href=\"30.html\">«Генерация текста программы»</a>) переводит блок "
                        "в текст регулятора.</p>")
        else:
            body.append("<p>Блок не генерирует кода: если он стоит в программируемом контуре, генерация "
                        "останавливается сообщением «Блок \"%s\" не генерирует кода!».</p>" % e(part["name"]))
    if "example" in text:
        body.append("<h2>Пример</h2>\n<p>%s</p>" % text["example"])
    return part["name"], "\n".join(body)


def fault_page(code):
    text = faults.get(str(code))
    if text is None or "cause" not in text or "remedy" not in text:
        fail("help/text/faults.txt needs cause and remedy in [%d]" % code)
    return ("Ошибка %d" % code, "<p><b>%s</b></p>\n<h2>Причина</h2>\n<p>%s</p>\n<h2>Что делать</h2>\n<p>%s</p>"
            % (e(messages[code]), text["cause"], text["remedy"]))


STYLE = "<style>dt { font-weight: bold; margin-top: 4px; } img { vertical-align: middle; }</style>"


def html_page(title, body):
    return ("<!DOCTYPE html>\n<html lang=\"ru\"><head><meta charset=\"utf-8\"><title>%s</title>%s</head>\n<body>\n"
            "%s\n<h1>%s</h1>\n%s\n%s\n</body></html>\n" % (e(title), STYLE, NAV, e(title), body, NAV))


tabs = [(t["caption"], t["types"]) for t in data["tabs"]]
for caption, codes in tabs:
    for code in codes:
        pages["%d.html" % (7000 + code)] = block_page(code, caption)
for code in sorted(messages):
    pages["%d.html" % (10000 + code)] = fault_page(code)
for key, text in windows.items():
    command = "<p>Открывается: %s.</p>\n" % text["command"] if "command" in text else ""
    pages["%s.html" % key] = (text["title"], command + text["body"])
for key, text in guide.items():
    pages["%s.html" % key] = (text["title"], text["body"])

contents = ['<p>Mivo — среда моделирования систем автоматического управления: схема рисуется из блоков палитры, '
            'рассчитывается переходный процесс, контур изучается в частотной области, по нему синтезируются '
            'структура и регулятор, подбираются параметры и генерируется текст цифрового регулятора.</p>',
            '<p>Начните с <a href="start.html">первых шагов</a>; все слова справки собраны в '
            '<a href="keywords.html">указателе</a>. Клавиша F1 открывает справку по окну, а над кнопкой палитры — '
            'по блоку.</p>', "<ul>"]
contents += ['<li><a href="%s.html">%s</a></li>' % (k, e(t["title"])) for k, t in guide.items()]
contents.append("</ul><h2>Окна и диалоги</h2><ul>")
for key, text in windows.items():
    if "within" in text:
        if text["within"] not in windows or "within" in windows[text["within"]]:
            fail("[%s] of help/text/windows.txt is within [%s], which is not a window of its own" % (key, text["within"]))
        continue
    inner = ['<li><a href="%s.html">%s</a></li>' % (k, e(t["title"])) for k, t in windows.items()
             if t.get("within") == key]
    contents.append('<li><a href="%s.html">%s</a>%s</li>' % (key, e(text["title"]),
                                                             "<ul>%s</ul>" % "".join(inner) if inner else ""))
contents.append("</ul><h2>Блоки палитры</h2>")
for caption, codes in tabs:
    contents.append("<h3>%s</h3><ul>" % e(caption))
    contents += ['<li><a href="%d.html">%s</a></li>' % (7000 + c, e(parts[c]["name"])) for c in codes]
    contents.append("</ul>")
contents.append('<h2 id="faults">Сообщения об ошибках</h2><ul>')
contents += ['<li><a href="%d.html">%d. %s</a></li>' % (10000 + c, c, e(m)) for c, m in sorted(messages.items())]
contents.append("</ul>")
pages = {"index.html": ("Mivo 3.1 — содержание", "\n".join(contents)), **pages}

# The subject index: every page under its title (parts that share a name told apart by their formula),
# blocks also under their parameter captions, faults under their messages.
block_pages = {"%d.html" % (7000 + code) for _, codes in tabs for code in codes}
entries = [(title, name) for name, (title, _) in pages.items() if name != "index.html" and name not in block_pages]
names = [parts[code]["name"] for _, codes in tabs for code in codes]
for caption, codes in tabs:
    for code in codes:
        title = parts[code]["name"]
        if names.count(title) > 1:
            formula = html.unescape(re.sub(r"<[^>]+>", " ", blocks[str(code)]["formula"]))
            title += ": " + re.sub(r"\s+", " ", formula).strip()
        entries.append((title, "%d.html" % (7000 + code)))
        entries += [("%s (%s)" % (p["caption"], parts[code]["name"]), "%d.html" % (7000 + code))
                    for p in parts[code]["params"]]
entries += [("%s (ошибка %d)" % (m, c), "%d.html" % (10000 + c)) for c, m in messages.items()]
entries.sort(key=lambda entry: entry[0].lower())
pages["keywords.html"] = ("Указатель", "<ul>\n%s\n</ul>" % "\n".join(
    '<li><a href="%s">%s</a></li>' % (name, e(title)) for title, name in entries))

out.mkdir(parents=True, exist_ok=True)
for old in out.glob("*.html"):
    old.unlink()
for name, (title, body) in pages.items():
    (out / name).write_text(html_page(title, body), encoding="utf-8")

# The manual: the same pages one after another, links turned into references inside the file.
manual = ['<!DOCTYPE html>\n<html lang="ru"><head><meta charset="utf-8"><title>Mivo 3.1 — руководство '
          'пользователя</title>' + STYLE + '</head>\n<body id="manual">']
for name, (title, body) in pages.items():
    anchor = name[:-5]
    body = re.sub(r'href="[^"#]+\.html#([^"]+)"', r'href="#\1"', body)
    body = re.sub(r'href="([^"#]+)\.html"', r'href="#\1"', body)
    manual.append('<section id="%s">\n<h1>%s</h1>\n%s\n</section>' % (anchor, e(title), body))
manual.append("</body></html>\n")
(out / "manual.html").write_text("\n".join(manual), encoding="utf-8")
