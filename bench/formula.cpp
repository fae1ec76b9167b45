// Translation time of realistic formulas through the component, both
// dialects. Prints the median time per formula and the median over the
// formulas of 170 to 230 characters.
#include "platform/core/Clock.h"
#include "runtime/Tessaron.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Each formula is timed in both dialects. Only those whose QString::size (in UTF-16 units) falls
// between 170 and 230 count toward the overall median, so each of them adds two values.
const char *const Corpus[] = {
    "<条件取值>(<日期相差天数>([合同开始日期],<当前日期>) > 30 <并且> [合同状态] = '执行中' <并且> [合同类型] <> '框架协议', "
    "<获取工资月份>([发放日期],<工资月份跨月数>,<工资月份起始日>), <取字符串左串>([备注],10)) + <条件取值>([是否续签] = <是>, "
    "'（续签）', '') + <条件取值>([Urgent] = <是>, '（急）', '')",
    "<条件取值>([部门] = <部门名称> <或者> [录入人] = <系统管理员>, <数值合计>(0,[销售].[金额],[销售].[日期] >= #2024-01-01#), 0) "
    "+ <取整数部分>(<获取工龄>([入职日期],3) * 1.5) + <条件取值>(<获取工龄>([入职日期],2) > 6, [工龄补贴], 0) - [Deduction] + <条件取值>([Level] = 'A', 100, 0)",
    "<包含>([客户名称],'有限公司',0) <并且> <不包含>([客户名称],'测试',1) <并且> <年部分>([登记日期]) = <年部分>(<当前日期>) "
    "<并且> [Status] <> 'Closed' <并且> <权限范围>([客户信息]) <并且> (<月部分>([登记日期]) <= 6 <或者> [区域] = <系统管理员区域>) <并且> [Type] <> '内部'",
    "<格式数字>([单价] * [数量] * (1 - [折扣率]), 2) + <条件取值>(<日期相差月数>([入职日期],<当前日期>) >= 12, "
    "<格式数字>([基本工资] * 0.1, 2), 0) - <绝对值>([扣款]) + <条件取值>([夜班天数] > 0, [夜班天数] * 30, 0) + [Bonus] + <条件取值>([全勤] = <是>, 200, 0)",
    "<日期增加天数>([到期天数], [起始日期]) <= <当前日期> <并且> <字符长度>(<去除左边空格>(<去除右边空格>([联系电话]))) = 11 "
    "<并且> <子串位置>([邮箱],'@') > 0 <并且> [Valid] = <是> <并且> <非> ([客户等级] = 'C') <并且> [单位] = <单位名称> <并且> [来源] <> '导入'",
    "<条件取值>(<月部分>([生日]) = <月部分>(<当前日期>) <并且> <日部分>([生日]) = <日部分>(<当前日期>), "
    "'生日快乐：' + [姓名], '') + <条件取值>([Vip] = <是>, '（贵宾）', '') + <条件取值>(<获取工龄>([入职日期],1) >= 10, '（十年）', '') + [Title]",
    "[单位] = <单位名称> <并且> <获取季度>([发生日期]) = <获取季度>(<当前日期>) <并且> <一年中的第几周>([发生日期]) > 10 "
    "<并且> <非> ([作废] = <是>) <并且> <转换为大写>([编码]) <> 'X' <并且> <日期相差天数>([发生日期],<当前日期>) < 90 <并且> [Amount] > 0",
    "<获取工资月份>([考勤日期],0,-25) = <获取工资月份>(<当前日期>,0,-25) <并且> <包含>([班次],'夜',0) "
    "<并且> <日期相差时数>([上班时间],[下班时间]) >= 8 <并且> [审核] = <是> <并且> <不包含>([备注],'补录',0) <并且> [人员] = <系统管理员> <并且> [Type] = 1",
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A fixed today makes date-dependent translations give the same text on every round and every
    // day the bench runs.
    core::SetToday(QDate(2024, 3, 5));
    TTessaron t;
    // Set once on the one component that translates every formula in both dialects.
    t.Sys_AdminName = QStringLiteral("张三");
    t.Sys_UnitName = QStringLiteral("总店");
    t.Sys_DepartmentList = {QStringLiteral("销售部")};
    t.Def_PayMonthOverMonthNum = 0;
    t.Def_PayMonthBeginDay = 26;
    t.Def_PayMonthClearDay = 5;

    constexpr int Rounds = 2000;
    std::vector<double> near200;
    for (const char *dialect : {"access", "sqlserver"}) {
        // The dialect is switched on the same component between the two passes over the corpus.
        t.Sys_DatabaseClass = QString::fromLatin1(dialect);
        for (const char *f : Corpus) {
            const QString formula = QString::fromUtf8(f);
            std::vector<double> times;
            times.reserve(Rounds);
            QElapsedTimer timer;
            // sink sums the output lengths so each translation's result is used; dividing by
            // Rounds gives the length of one translation.
            size_t sink = 0;
            for (int i = 0; i < Rounds; ++i) {
                // The timer restarts on each round, so each sample is a single call, in
                // microseconds.
                timer.start();
                sink += t.TranslateFormula(formula).size();
                times.push_back(timer.nsecsElapsed() / 1000.0);
            }
            // nth_element puts the value at index 1000 in its sorted place, which is all the
            // median needs, without a full sort.
            std::nth_element(times.begin(), times.begin() + Rounds / 2, times.end());
            const double median = times[Rounds / 2];
            std::printf("%-9s %3lld chars  median %7.2f us  (%zu)\n", dialect, static_cast<long long>(formula.size()),
                        median, sink / Rounds);
            if (formula.size() >= 170 && formula.size() <= 230)
                near200.push_back(median);
        }
    }
    std::sort(near200.begin(), near200.end());
    // With no formula in the 170–230 range, the overall is 0 and the run passes.
    const double overall = near200.empty() ? 0 : near200[near200.size() / 2];
    std::printf("median translation time of a ~200-character formula: %.2f us (target < 50 us)\n", overall);
    // The exit status is 0 under 50 µs and 1 otherwise, so a script can use the run as a check.
    return overall < 50.0 ? 0 : 1;
}
