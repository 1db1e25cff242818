/*
 * Checks and normalises a Goods before it is saved. normalise runs four steps in a fixed order,
 * each editing goods in place, and stops at the first refusal. Texts are checked and blank images
 * and categories are dropped. Units are fixed so the base unit comes first with scale 1000. A
 * single spec with a single value becomes the plain spec text. Price entries are grouped by unit,
 * named and ranked by their spec combination, and the entries of further units are matched
 * one-to-one with the base entries. Later steps rely on earlier ones; for example,
 * normalise_entries needs the non-empty, base-first unit list that normalise_units leaves behind.
 */
#include "cloud/goods/goods_rules.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "cloud/identity/patterns.hpp"

namespace cloud::goods {
namespace {

Refusal invalid(std::string message) { return {"INVALID_PARAM", std::move(message)}; }

// Scales are counted in thousandths, so the base unit is 1000.
constexpr std::int64_t one = 1000;  // scale of the base unit

Outcome check_texts(Goods& goods) {
    if (goods.name.empty()) return invalid("请填写商品名称");
    if (goods.unit.empty()) return invalid("请选择商品单位");
    if (goods.state != 0 && goods.state != 1) return invalid("商品状态不正确");
    if (goods.trace_type < 0 || goods.trace_type > 3) return invalid("追踪类型不正确");
    if (identity::character_count(goods.remark) > 300) return invalid("备注不能超过300个字符");
    if (identity::character_count(goods.desc) > 600) return invalid("商品描述不能超过600个字符");
    // Blank images are removed before the count, so they do not use up the limit of three.
    std::erase(goods.imgs, std::string{});
    if (goods.imgs.size() > 3) return invalid("商品图片最多3张");
    std::erase(goods.cids, std::string{});
    return done();
}

Outcome normalise_units(Goods& goods) {
    auto& units = goods.unit_list;
    // An empty unit list becomes the base unit alone.
    if (units.empty()) units.push_back({goods.unit, one});
    if (units.front().unit != goods.unit) return invalid("单位列表的第一项必须是基本单位");
    // The base scale is forced to 1000 whatever was sent.
    units.front().scale = one;
    if (units.size() > 3) return invalid("辅助单位最多2个");
    // seen starts with the base unit and later decides which chosen units are kept.
    std::set<std::string> seen{goods.unit};
    for (auto unit = units.begin() + 1; unit != units.end(); ++unit) {
        if (unit->unit.empty()) return invalid("请选择辅助单位");
        if (unit->unit == goods.unit) return invalid("辅助单位不能与基本单位相同");
        if (!seen.insert(unit->unit).second) return invalid("辅助单位不能重复");
        // A scale of 1000 is refused because it would equal the base unit.
        if (unit->scale <= 0 || unit->scale == one) return invalid("辅助单位【" + unit->unit + "】的换算比例必须大于0且不等于1");
    }
    for (auto* chosen : {&goods.sales_unit, &goods.purchase_unit, &goods.stock_unit}) {
        // A sales, purchase or stock unit that is not in the list is cleared rather than refused.
        if (!seen.contains(*chosen)) chosen->clear();
    }
    return done();
}

Outcome normalise_specs(Goods& goods) {
    auto& specs = goods.spec_list;
    if (specs.size() > 3) return invalid("规格属性最多3个");
    for (auto& spec : specs) {
        if (spec.name.empty()) return invalid("请填写规格名称");
        std::erase(spec.values, std::string{});
        if (spec.values.empty()) return invalid("规格【" + spec.name + "】至少需要一个属性值");
        std::set<std::string> seen;
        for (const auto& value : spec.values) {
            if (!seen.insert(value).second) return invalid("规格【" + spec.name + "】的属性值【" + value + "】重复");
        }
    }
    // For example, a single spec whose only value is "red" makes spec "red" and empties spec_list;
    // any other non-empty list clears the plain spec.
    if (specs.size() == 1 && specs.front().values.size() == 1) {
        goods.spec = specs.front().values.front();
        specs.clear();
    } else if (!specs.empty()) {
        goods.spec.clear();
    }
    // With no specs left, prices cannot differ by variant.
    if (specs.empty()) goods.sku_diff_price = false;
    return done();
}

std::string joined(const std::vector<std::string>& values) {
    std::string name;
    for (const auto& value : values) name += (name.empty() ? "" : "/") + value;
    return name;
}

// The position of a value combination in the order the combinations are
// formed: properties in order, each value in its order.
std::optional<std::int64_t> combination_index(const std::vector<GoodsSpec>& specs, const std::vector<std::string>& skus) {
    if (skus.size() != specs.size()) return std::nullopt;
    std::int64_t index = 0;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const auto& values = specs[i].values;
        const auto found = std::find(values.begin(), values.end(), skus[i]);
        if (found == values.end()) return std::nullopt;
        // Mixed radix. For specs colour [red, blue] and size [S, M, L], the values [blue, M] give
        // index (0*2+1)*3+1 = 4.
        index = index * static_cast<std::int64_t>(values.size()) + (found - values.begin());
    }
    return index;
}

Outcome check_entry_counts(const std::vector<std::vector<SkuData>>& by_unit) {
    for (const auto& entries : by_unit) {
        if (entries.size() > max_entries_per_unit) return invalid("商品单位价格条目最多允许100条，请适当移除");
    }
    return done();
}

Result<std::vector<SkuData>> base_entries(const Goods& goods, std::vector<SkuData> entries) {
    if (!goods.sku_diff_price) {
        // Without per-variant prices only the first base-unit entry is kept, or a default entry
        // when none was sent, stripped of name, values and rank.
        SkuData base = entries.empty() ? SkuData{} : std::move(entries.front());
        base.name.clear();
        base.skus.clear();
        base.zsort = 0;
        return std::vector<SkuData>{std::move(base)};
    }
    std::set<std::string> names;
    for (auto& entry : entries) {
        const auto index = combination_index(goods.spec_list, entry.skus);
        if (!index) return invalid("单品【" + entry.name + "】的规格值不正确");
        // The name is rebuilt from the values joined by "/", for example "blue/M", whatever name
        // was sent.
        entry.name = joined(entry.skus);
        entry.zsort = *index;
        if (!names.insert(entry.name).second) return invalid("单品【" + entry.name + "】重复");
    }
    // The empty check comes after the loop and applies only when prices differ by variant.
    if (entries.empty()) return invalid("请设置商品价格");
    return entries;
}

// A further unit has no entries or one per base entry, matched by name.
Result<std::vector<SkuData>> further_entries(const GoodsUnit& unit, const std::vector<SkuData>& base, std::vector<SkuData> entries) {
    if (entries.empty()) return entries;
    const Refusal mismatch = invalid("单位【" + unit.unit + "】的价格条目必须与基本单位的条目一一对应");
    if (entries.size() != base.size()) return mismatch;
    std::map<std::string, SkuData> by_name;
    for (auto& entry : entries) {
        // An entry without values is matched by its own name; one with values is matched by its
        // joined values.
        const std::string name = entry.skus.empty() ? entry.name : joined(entry.skus);
        if (!by_name.emplace(name, std::move(entry)).second) return mismatch;
    }
    std::vector<SkuData> ordered;
    for (const auto& variant : base) {
        const auto found = by_name.find(variant.name);
        if (found == by_name.end()) return mismatch;
        SkuData entry = std::move(found->second);
        // The base entry's name, values and rank replace the sent ones, so every unit's entries
        // line up with the base entries.
        entry.name = variant.name;
        entry.skus = variant.skus;
        entry.zsort = variant.zsort;
        ordered.push_back(std::move(entry));
    }
    return ordered;
}

Outcome normalise_entries(Goods& goods) {
    const auto& units = goods.unit_list;
    std::vector<std::vector<SkuData>> by_unit(units.size());
    for (auto& entry : goods.sku_datas) {
        const auto unit = std::find_if(units.begin(), units.end(), [&](const GoodsUnit& u) { return u.unit == entry.unit; });
        if (unit == units.end()) return invalid("价格条目的单位【" + entry.unit + "】不是商品的单位");
        // The entry's scale is taken from its unit, so any scale that was sent is ignored.
        entry.scale = unit->scale;
        if (!goods.sku_diff_price) {
            entry.name.clear();
            entry.skus.clear();
        }
        // Entries are bucketed by the index of their unit in unit_list.
        by_unit[unit - units.begin()].push_back(std::move(entry));
    }
    if (auto counts = check_entry_counts(by_unit); !counts) return counts;
    // by_unit.front() holds the base unit's entries, because normalise_units put the base unit
    // first.
    auto base = base_entries(goods, std::move(by_unit.front()));
    if (!base) return base.refusal();
    for (auto& entry : *base) {
        entry.unit = goods.unit;
        entry.scale = one;
    }
    // all holds the base entries first, then each further unit's entries in unit_list order.
    std::vector<SkuData> all = *base;
    for (std::size_t i = 1; i < units.size(); ++i) {
        auto further = further_entries(units[i], *base, std::move(by_unit[i]));
        if (!further) return further.refusal();
        std::move(further->begin(), further->end(), std::back_inserter(all));
    }
    goods.sku_datas = std::move(all);
    return done();
}

}  // namespace

Outcome normalise(Goods& goods) {
    for (auto step : {check_texts, normalise_units, normalise_specs, normalise_entries}) {
        if (auto outcome = step(goods); !outcome) return outcome;
    }
    return done();
}

}  // namespace cloud::goods
