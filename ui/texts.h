// Every text of the program's own that a user reads.
#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <string>

#include "model/errors.h"
#include "platform/prompts.h"

namespace ui::texts {

inline const QString kAppTitle = QStringLiteral("Ребровик");
inline const QString kWindowTooltip = QStringLiteral("Окрыть");

inline const QString kNewTip = QStringLiteral("Новая вершина");
inline const QString kMoveTip = QStringLiteral("Перемещение вершины");
inline const QString kDeleteTip = QStringLiteral("Удалить вешину");
inline const QString kPathTip = QStringLiteral("Добавить путь");
inline const QString kTreeTip = QStringLiteral("Построить остовное дерево");
inline const QString kRefreshTip = QStringLiteral("Обновить");
inline const QString kSaveTip = QStringLiteral("Сохранить");
inline const QString kClearTip = QStringLiteral("Очистить окно");
inline const QString kClockStart = QStringLiteral("00:00:00 ");

// Names that assistive tools read where no visible text names a control.
inline const QString kLoadName = QStringLiteral("Открыть");
inline const QString kToolBarName = QStringLiteral("Панель инструментов");
inline const QString kDrawingAreaName = QStringLiteral("Область рисования");
inline const QString kClockDescription = QStringLiteral("Часы");
inline const QString kGhostName = QStringLiteral("Новое место вершины");
inline QString VertexName(int slot) { return QStringLiteral("Вершина %1").arg(slot); }

inline const QString kErrorCaption = QStringLiteral("Ошибка");
inline const QString kNoTreeMessage =
    QStringLiteral("В данном графе нельзя построить остовное дерево!");
inline const QString kFullMessage =
    QStringLiteral("Достигнуто наибольшее число вершин (99): новую вершину добавить нельзя.");

inline const QString kLengthCaption = QStringLiteral("Ввод");
inline const QString kLengthPrompt = QStringLiteral("Введите длину пути:");
inline const QString kOk = QStringLiteral("OK");

inline const QString kSaveCaption = QStringLiteral("Сохранить как");
inline const QString kOpenCaption = QStringLiteral("Открыть");
inline const QString kNetworkFileName = QStringLiteral("Файлы сети");
inline const QString kAllFiles = QStringLiteral("Все файлы (*)");
inline const QString kGraphmlName = QStringLiteral("Граф GraphML");
inline const QString kGmlName = QStringLiteral("Граф GML");
inline const QString kDotName = QStringLiteral("Граф Graphviz DOT");
inline const QString kAllGraphs = QStringLiteral("Графы других программ");
inline const QString kImportMenu = QStringLiteral("Импорт сети…");
inline const QString kImportCaption = QStringLiteral("Импорт сети");
inline const QString kExportNetworkMenu = QStringLiteral("Экспорт сети…");
inline const QString kExportNetworkCaption = QStringLiteral("Экспорт сети");

// Undo steps, read after "Отменить" and "Повторить" as their objects (accusative).
inline const QString kUndo = QStringLiteral("Отменить");
inline const QString kRedo = QStringLiteral("Повторить");
inline const QString kStepPlace = QStringLiteral("добавление вершины");
inline const QString kStepMove = QStringLiteral("перемещение вершины");
inline const QString kStepDelete = QStringLiteral("удаление вершины");
inline const QString kStepLength = QStringLiteral("изменение пути");
inline const QString kStepTree = QStringLiteral("построение дерева");
inline const QString kStepUncolour = QStringLiteral("снятие раскраски дерева");
inline const QString kStepClear = QStringLiteral("очистку окна");
inline const QString kStepLoad = QStringLiteral("загрузку сети");

inline const QString kTreeReportCaption = QStringLiteral("Сведения о дереве");
inline const QString kTreeReportMenu = QStringLiteral("Сведения о дереве…");
inline const QString kNumbersMenu = QStringLiteral("Номера вершин");
inline const QString kNoTreeShown = QStringLiteral("Остовное дерево не построено.");
inline const QStringList kTreeColumns = {QStringLiteral("Шаг"), QStringLiteral("Путь"),
                                         QStringLiteral("Длина"), QStringLiteral("Сумма")};
inline const QString kTreeTotal = QStringLiteral("Длина дерева: %1");
// Kruskal's method beside the builder's.
inline const QString kMethodPrim = QStringLiteral("Метод Прима");
inline const QString kMethodKruskal = QStringLiteral("Метод Краскала");
inline const QStringList kKruskalColumns = {QStringLiteral("Шаг"),   QStringLiteral("Путь"),
                                            QStringLiteral("Длина"), QStringLiteral("Решение"),
                                            QStringLiteral("Кусок"), QStringLiteral("Сумма")};
inline const QString kKruskalStartCell = QStringLiteral("начало");
inline const QString kPathTaken = QStringLiteral("взят");
inline const QString kPathPassedOver = QStringLiteral("пропущен");
inline const QString kMethodsGroup = QStringLiteral("Метод");
// Step, the path, its length, the two pieces it joins.
inline const QString kKruskalTakes = QStringLiteral(
    "Шаг %1: самый короткий из оставшихся путей — %2 (%3); он соединяет куски %4 и %5 и входит "
    "в дерево.");
// Step, the path, its length, the piece both its ends are in.
inline const QString kKruskalPasses = QStringLiteral(
    "Шаг %1: самый короткий из оставшихся путей — %2 (%3); оба его конца уже в куске %4, он "
    "замкнул бы цикл и пропускается.");
inline const QString kKruskalDone =
    QStringLiteral("Все пути рассмотрены: дерево соединяет все вершины сети. Длина дерева: %1.");
inline const QString kKruskalRule = QStringLiteral(
    "Пути рассматриваются по возрастанию длины, при равных длинах — по меньшему номеру вершины, "
    "затем по большему; куски леса пронумерованы меньшим номером своей вершины.");
inline const QString kTreesSame = QStringLiteral("Деревья методов совпадают, длина: %1");
inline const QString kTreesDiffer = QStringLiteral("Деревья методов различаются, длина одна: %1");
inline const QString kShowDifference = QStringLiteral("Показать различия");
inline const QString kHideDifference = QStringLiteral("Скрыть различия");
// The paths of each tree that the other lacks.
inline const QString kOnlyPrim = QStringLiteral("Только в дереве Прима: %1");
inline const QString kOnlyKruskal = QStringLiteral("Только в дереве Краскала: %1");
inline const QString kCopyTable = QStringLiteral("Копировать");
// Stepping through the tree's growth in the report.
inline const QString kStepBack = QStringLiteral("Назад");
inline const QString kStepForward = QStringLiteral("Вперёд");
inline const QString kPlaySteps = QStringLiteral("Показать шаги");
inline const QString kStartCell = QStringLiteral("вершина 1");
// Step, then the path and its length.
inline const QString kStepOnlyPath = QStringLiteral(
    "Шаг %1: дерево и остальные вершины соединяет один путь, %2 (%3); он входит в дерево.");
// Step, how many paths and the word for them, the path, its length.
inline const QString kStepShortest = QStringLiteral(
    "Шаг %1: из %2 %3 между деревом и остальными вершинами самый короткий — %4 (%5); он "
    "входит в дерево.");
// Step, how many paths and the word for them, the length, the tied paths, the one taken.
inline const QString kStepTie = QStringLiteral(
    "Шаг %1: из %2 %3 между деревом и остальными вершинами самые короткие (%4) — %5; при равных "
    "длинах берётся путь из вершины дерева с меньшим номером, затем в вершину с меньшим "
    "номером: %6.");
// "из 1 пути", "из 21 пути", but "из 2 путей", "из 11 путей".
inline QString PathsAfterFrom(qsizetype count) {
  return count % 10 == 1 && count % 100 != 11 ? QStringLiteral("пути") : QStringLiteral("путей");
}
inline const QString kStepsDone =
    QStringLiteral("Дерево готово: в нём все вершины сети. Длина дерева: %1.");
inline const QString kStepsStale = QStringLiteral(
    "Сеть изменена после построения дерева, и шаги построения к нему уже не ведут: чтобы пройти "
    "их, постройте дерево заново.");

inline const QString kExportMenu = QStringLiteral("Сохранить рисунок…");
inline const QString kExportCaption = QStringLiteral("Сохранить рисунок");
inline const QString kPngName = QStringLiteral("Рисунок PNG");
inline const QString kSvgName = QStringLiteral("Рисунок SVG");
inline const QString kOpenMenu = QStringLiteral("Открыть…");
// A read that takes long.
inline const QString kReadingCaption = QStringLiteral("Чтение файла");
inline const QString kReadingFile = QStringLiteral("Чтение файла…");
inline const QString kCancel = QStringLiteral("Отмена");
// A file's name as it is shown: bytes that are not text, control and
// direction characters as escapes, as in the messages.
QString FileNameShown(const std::string& bytes);

// The command line.
inline const QString kCommandLineDescription = QStringLiteral(
    "Ребровик: редактор сетей (взвешенных графов) и их минимальных остовных деревьев.\n"
    "Без ключей открывает окно, а с FILE сразу загружает в нём сеть из файла.");
inline const QString kConvertOption = QStringLiteral(
    "Записать сеть из файла IN в файл OUT (rebrovik --convert IN OUT) без окна; формат "
    "каждого файла определяется по его расширению.");
inline const QString kTreeOption = QStringLiteral(
    "Напечатать отчёт об остовном дереве сети из файла (rebrovik --tree IN) без окна.");
inline const QString kMethodOption = QStringLiteral(
    "Метод для --tree: prim (как строит дерево окно, по умолчанию) или kruskal (все пути по "
    "возрастанию длины, затем меньшего и большего номера вершины).");
inline const QString kMethodValue = QStringLiteral("METHOD");
inline const QString kFileArgument = QStringLiteral("Файл сети, который открыть в окне.");
inline const QString kUsage = QStringLiteral(
    "Использование: rebrovik [FILE] | rebrovik --convert IN OUT | rebrovik --tree IN [--method "
    "prim|kruskal]; "
    "подробнее: rebrovik --help");
// The window cannot open: no display is named, or the one named does not answer.
inline const QString kNoDisplay = QStringLiteral(
    "rebrovik: окну негде открыться — не задан ни DISPLAY (X11), ни WAYLAND_DISPLAY "
    "(Wayland); без окна работают --help, --version, --convert и --tree");
inline const QString kPlatformUnavailable =
    QStringLiteral("rebrovik: окно не открыть — платформа Qt «%1» не запускается");
inline const QString kDisplayUnavailable =
    QStringLiteral("rebrovik: окно не открыть — дисплей %1 не отвечает или не принимает программу");
// Help, the version or the tree report could not be written; %1 is the
// system's reason.
inline const QString kStandardOutputFailed =
    QStringLiteral("Не удалось записать в стандартный вывод: %1");
// A file whose suffix names no format of the table that can be written.
inline const QString kNoSuchFormat =
    QStringLiteral("Файл %1: формат с таким расширением не записывается");
// A file to read whose suffix names a format that is only written.
inline const QString kNotReadFormat =
    QStringLiteral("Файл %1: формат с таким расширением только записывается, не читается");

// The network as a table.
inline const QString kNetworkTableCaption = QStringLiteral("Таблица сети");
inline const QString kNetworkTableMenu = QStringLiteral("Таблица сети…");
inline const QString kVerticesName = QStringLiteral("Вершины");
inline const QString kPathsName = QStringLiteral("Пути");
inline const QStringList kVertexColumns = {QStringLiteral("№"), QStringLiteral("X"),
                                           QStringLiteral("Y")};
inline const QStringList kPathColumns = {QStringLiteral("От"), QStringLiteral("До"),
                                         QStringLiteral("Длина")};
inline const QString kTableKeys = QStringLiteral(
    "F2 или ввод с клавиатуры — изменить, Enter — принять, Esc — отменить; Insert — добавить, "
    "Delete — удалить");
inline const QString kNewPathCaption = QStringLiteral("Новый путь");
// Undo steps of the table, read after "Отменить" and "Повторить".
inline const QString kStepPosition = QStringLiteral("ввод положения вершины");
inline const QString kStepTableLength = QStringLiteral("ввод длины пути");
inline const QString kStepAddPath = QStringLiteral("добавление пути");
inline const QString kStepDeletePath = QStringLiteral("удаление пути");
// Why a value typed into the table is not taken.
inline const QString kNotAWholeNumber = QStringLiteral("«%1» — не целое число.");
inline const QString kLengthOutOfRange =
    QStringLiteral("Длина пути — целое число от 1 до 2147483647; путь удаляет клавиша Delete.");
inline const QString kCentreOutOfRange =
    QStringLiteral("Координата центра — целое число от %1 до %2.");
inline const QString kNoSuchVertex = QStringLiteral("Вершины %1 нет: в сети вершины от 1 до %2.");
inline const QString kNoVertices = QStringLiteral("Вершины %1 нет: в сети нет вершин.");
inline const QString kPathToItself = QStringLiteral("Путь из вершины в неё же невозможен.");
inline const QString kPathExists =
    QStringLiteral("Путь %1–%2 уже есть: его длину можно изменить в таблице.");

// The message of the error box, before the full-stop rule.
QString MessageFor(const model::Error& error);
// For a failure that is not the user's: the command stops, nothing is lost.
inline const QString kOutOfMemory = QStringLiteral("Не хватает памяти: команда прервана");
inline const QString kInternalError =
    QStringLiteral("Команда прервана из-за внутренней ошибки: %1");
QString MessageFor(const std::exception& error);

}  // namespace ui::texts
