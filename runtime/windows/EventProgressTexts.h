/*
 * Chinese texts of the event progress window: its caption, the three bar captions, the abort
 * button with mnemonic E, the abort confirmation question and the font family.
 */
#pragma once
#include <QString>

namespace event_progress_texts {
inline const QString Caption = QStringLiteral("事务进程条");
inline const QString Caption1 = QStringLiteral("事务进程条1相关操作说明：");
inline const QString Caption2 = QStringLiteral("事务进程条2相关操作说明：");
inline const QString Caption3 = QStringLiteral("事务进程条3相关操作说明：");
inline const QString Abort = QStringLiteral("中止操作(&E)");
inline const QString ConfirmAbort = QStringLiteral("您确定要中止当前的操作么?(Y/N)");
inline const QString FontFamily = QStringLiteral("宋体");
} // namespace event_progress_texts
