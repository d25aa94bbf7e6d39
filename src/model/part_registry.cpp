// The registry table of type codes and the factories that make parts from them.
#include "model/part_registry.h"

#include "model/macro_block.h"

#include <algorithm>
#include <array>
#include <map>

namespace mivo {
namespace {

// Names are the program's own, misspellings included.
constexpr PartType kPartTypes[] = {
    {0, "ConstantGenerator", "Генератор постоянного сигнала", 0, 1, true},
    {1, "PositiveSummator", "Положительный сумматор", 3, 1, true},
    {2, "NegativeSummatorBottom", "Отрицательный сумматор", 3, 1, true},
    {3, "NegativeSummatorTop", "Отрицательный сумматор", 3, 1, true},
    {4, "NegativeSummatorTopBottom", "Отрицательный сумматор", 3, 1, true},
    {5, "NegativeSummatorLeftRight", "Отрицательный сумматор", 3, 1, true},
    {6, "Proportional", "Пропорциональное звено", 1, 1, true},
    {7, "Integrator", "Интегральное звено", 4, 1, true},
    {8, "Differentiator", "Дифференциальное звено", 4, 1, true},
    {9, "ForcingLink", "Форсирующее звено", 1, 1, true},
    {10, "Aperiodic", "Апериодическое звено", 4, 1, true},
    {11, "Oscillatory", "Колебательное звено", 4, 1, true},
    {12, "DelayLink", "Звено задержки", 4, 1, true},
    {13, "AimShaper", "АИМ с формирователем", 2, 1, true},
    {20, "DeadZone", "Зона нечувствительности", 2, 1, true},
    {21, "Limit", "Нелинейность типа \"ограничение\"", 2, 1, true},
    {22, "DeadZoneLimit", "Зона нечувствительности и ограничение", 2, 1, true},
    {23, "Relay2", "Двухпозиционное реле", 2, 1, true},
    {24, "Relay2Hysteresis", "Двухпозиционное реле с гистерезисом", 2, 1, true},
    {25, "Relay3", "Трехпозиционное реле", 2, 1, true},
    {26, "Relay3Hysteresis", "Трехпозиционное реле с гистерезисом", 2, 1, true},
    {27, "Quantizer", "Квантователь", 2, 1, true},
    {28, "Backlash", "Люфт", 2, 1, true},
    {29, "SawtoothGenerator", "Генератор пилообразного сигнала", 0, 1, true},
    {30, "MeanderGenerator", "Генератор меандра", 0, 1, true},
    {32, "UniformRandom", "Равномерное распределение на отрезке", 0, 1, true},
    {33, "UnitPulse", "Единичный импульс от t1 до t2", 0, 1, true},
    {34, "Multiplier", "Перемножитель", 3, 1, true},
    {35, "StructureSwitchOn", "Включатель структуры", 2, 1, true},
    {36, "StructureSwitchOff", "Выключатель структуры", 2, 1, true},
    {37, "UserNonlinearity", "Нелинейность пользователя", 2, 5, false},
    {38, "FuzzyController", "Нечеткий регулятор", 2, 6, false},
    {39, "SpeedSensor", "Инкрементный датчик скорости", 5, 1, true},
    {40, "ParameterControl", "Управление параметром другого блока", 0, 7, false},
    {41, "Divider", "Делитель", 1, 1, true},
    {42, "Reciprocal", "Ф-ция 1/x", 2, 1, true},
    {43, "SinFunction", "Ф-ция sin(x)", 2, 1, true},
    {44, "CosFunction", "Ф-ция cos(x)", 2, 1, true},
    {45, "TanFunction", "Ф-ция tg(x)", 2, 1, true},
    {46, "ArcSinFunction", "Ф-ция arcsin(x)", 2, 1, true},
    {47, "ArcCosFunction", "Ф-ция arccos(x)", 2, 1, true},
    {48, "ArcTanFunction", "Ф-ция arctg(x)", 2, 1, true},
    {49, "LnFunction", "Ф-ция ln(x)", 2, 1, true},
    {50, "ExpFunction", "Ф-ция exp(x)", 2, 1, true},
    {51, "FunctionGenerator", "Функциональный генератор", 0, 8, false},
    {52, "Max", "Ф-ция y=max(x1,x2,x3)", 3, 1, true},
    {53, "Min", "Ф-ция y=min(x1,x2,x3)", 3, 1, true},
    {54, "UserDllBlock", "Блок пользователя", 5, 9, false},
    {55, "ArcTan2", "Арктангенс с учетом четверти.", 5, 1, true},
    {56, "SqrtFunction", "Квдратный корень", 2, 1, true},
    {80, "AbsFunction", "Ф-ция модуль x", 2, 1, true},
    {81, "OneShot", "Ждущий мультивибратор", 5, 1, true},
    {95, "RealDifferentiator", "Реальное дифф. звено", 4, 1, true},
    {100, "PwmModulator", "Широтно-импульсный модулятор", 5, 11, false},
    {101, "FimModulator", "Частотно-импульсный модулятор", 2, 12, false},
    {102, "NeuralNetBlock", "Нейросеть", 2, 13, false},
    {115, "HarmonicGenerator", "Генератор гармонического сигнала", 0, 1, true},
    {0x2000, "MacroBlock", "Макровставка", 1, 4, false},
    {0x3000, "ConnectionCell", "", kNoBlockClass, 2, false},
    {0x4000, "MacroTerminal", "Вход/выход макроса", kNoBlockClass, 3, false},
    {0x4001, "MacroTerminal", "Вход/выход макроса", kNoBlockClass, 3, false},
    {0x4002, "MacroTerminal", "Вход/выход макроса", kNoBlockClass, 3, false},
    {0x4003, "MacroTerminal", "Вход/выход макроса", kNoBlockClass, 3, false},
    {0x4010, "CommentCell", "", kNoBlockClass, 10, false},
};

std::map<TypeCode, PartFactory>& InstalledFactories() {
    static std::map<TypeCode, PartFactory> factories;
    return factories;
}

// A block whose type has no implementation installed: it keeps its registry data and computes nothing.
template <typename Base>
class PlainBlock : public Base {
public:
    void Draw(const Rect& cell, Canvas& canvas) const override {
        canvas.SetPen(LineColour(kBlack), 1);
        canvas.SetBrush(FillColour(kWhite));
        canvas.Rectangle({cell.left + 4, cell.top + 4, cell.right - 4, cell.bottom - 4});
        canvas.SetFont(10, false);
        canvas.Text({cell.left + 8, cell.top + 14}, std::to_string(this->typeCode));
    }
};

std::unique_ptr<Part> MakeDefault(const PartType& type) {
    switch (type.code) {
    case kMacroBlockCode:
        return std::make_unique<MacroBlock>();
    case kConnectionCellCode:
        return std::make_unique<ConnectionCell>();
    case kTerminalTopCode:
    case kTerminalLeftCode:
    case kTerminalBottomCode:
    case kTerminalOutputCode:
        return std::make_unique<MacroTerminal>();
    case kCommentCode:
        return std::make_unique<CommentCell>();
    default:
        if (type.paramBlock) return std::make_unique<PlainBlock<ParamBlock>>();
        return std::make_unique<PlainBlock<Block>>();
    }
}

}  // namespace

std::span<const PartType> PartTypes() { return kPartTypes; }

const PartType* FindPartType(TypeCode code) {
    const auto* end = std::end(kPartTypes);
    const auto* it = std::lower_bound(std::begin(kPartTypes), end, code,
                                      [](const PartType& t, TypeCode c) { return t.code < c; });
    return it != end && it->code == code ? it : nullptr;
}

void InstallPartFactory(TypeCode code, PartFactory factory) { InstalledFactories()[code] = factory; }

std::unique_ptr<Part> CreatePart(TypeCode code) {
    const PartType* type = FindPartType(code);
    if (!type) return nullptr;
    const auto& factories = InstalledFactories();
    const auto installed = factories.find(code);
    std::unique_ptr<Part> part = installed != factories.end() ? installed->second() : MakeDefault(*type);
    if (!part) return nullptr;
    part->typeCode = code;
    if (auto* block = AsBlock(part.get())) block->blockClass = static_cast<std::uint8_t>(type->blockClass);
    return part;
}

}  // namespace mivo
