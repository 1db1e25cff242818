/*
 * Saves a goods from request data. save_goods parses the data, loads the stored goods when an id
 * is given, passes both to commit_goods, and then runs the extensions' after_save hooks.
 * commit_goods keeps a fixed order: normalise and check trace, resolve category, brand and
 * supplier names, assign entry ids, copy stored figures onto the entries by those ids, assign a
 * code, and write. price_view decides from membership codes which prices a caller sees, and the
 * reads use the same function.
 */
#include "cloud/goods/goods_save.hpp"

#include <cstdio>
#include <map>
#include <set>

#include "cloud/codes/code_counter.hpp"
#include "cloud/crypto/random.hpp"
#include "cloud/goods/goods_rules.hpp"
#include "cloud/goods/goods_store.hpp"
#include "cloud/pinyin/initials.hpp"
#include "cloud/settings/company_settings.hpp"

namespace cloud::goods {
namespace {

Refusal invalid(std::string message) { return {"INVALID_PARAM", std::move(message)}; }

bool holds(const Scope& scope, const std::string& code) {
    // A scope without membership holds every code, and "all-price" grants every price code.
    return !scope.membership || scope.membership->holds(code) || scope.membership->holds("all-price");
}

Outcome check_trace(const Scope& scope, const Goods& goods) {
    if (!goods.sn_trace()) return done();
    const auto enabled = settings::value(scope, "goods", "enableSerialNo");
    // Only a JSON true enables serial tracing; a missing value or any other type leads to the
    // refusal.
    if (enabled.is_boolean() && enabled.get<bool>()) return done();
    return invalid("未开启序列号管理，不能选择序列号追踪");
}

std::optional<std::string> name_of(const Scope& scope, std::string_view table, std::string_view id) {
    auto row = scope.db.query("SELECT name FROM " + std::string{table} + " WHERE company_id = ? AND id = ?", scope.company_id, id);
    if (row.next()) return row.text(0);
    return std::nullopt;
}

Outcome resolve_references(const Scope& scope, const Extensions& extensions, Goods& goods) {
    // Names are looked up again from the ids on every save, so names sent in the data are not
    // kept.
    goods.cid_names.clear();
    for (const auto& cid : goods.cids) {
        auto name = name_of(scope, "goods_categories", cid);
        if (!name) return invalid("商品分类不存在");
        goods.cid_names.push_back(*name);
    }
    goods.brand_name.clear();
    if (!goods.brand_id.empty()) {
        auto name = name_of(scope, "goods_brands", goods.brand_id);
        if (!name) return invalid("品牌不存在");
        goods.brand_name = *name;
    }
    goods.supplier_name.clear();
    if (!goods.supplier_id.empty()) {
        // Without a supplier_name extension, any non-empty supplier id is refused.
        auto name = extensions.supplier_name ? extensions.supplier_name(scope, goods.supplier_id) : std::nullopt;
        if (!name) return invalid("供应商不存在");
        goods.supplier_name = *name;
    }
    return done();
}

// An entry keeps an id of this goods; one without takes the id of the
// stored entry of its unit and name; the others get new ids.
void assign_entry_ids(Goods& goods, const std::optional<Goods>& stored) {
    std::set<std::string> stored_ids;
    std::map<std::pair<std::string, std::string>, std::string> by_variant;
    if (stored) {
        for (const auto& sku : stored->sku_datas) {
            stored_ids.insert(sku.sku_id);
            by_variant.emplace(std::pair{sku.unit, sku.name}, sku.sku_id);
        }
    }
    std::set<std::string> used;
    for (auto& sku : goods.sku_datas) {
        // A sent id is kept only if the stored goods had it and no earlier entry in this save
        // already claimed it. For example, if two entries send the same stored id, the second is
        // cleared and then matched again by unit and name.
        if (stored_ids.contains(sku.sku_id) && used.insert(sku.sku_id).second) continue;
        sku.sku_id.clear();
    }
    for (auto& sku : goods.sku_datas) {
        if (!sku.sku_id.empty()) continue;
        const auto found = by_variant.find({sku.unit, sku.name});
        // A stored id that is already in use is not given out again; the entry gets a fresh id.
        if (found != by_variant.end() && used.insert(found->second).second)
            sku.sku_id = found->second;
        else
            sku.sku_id = crypto::new_id();
    }
}

// Cost, stock warnings and the figures the caller may not see stay as
// stored; a new entry starts without them.
void keep_stored_figures(const Scope& scope, Goods& goods, const std::optional<Goods>& stored) {
    const auto view = price_view(scope);
    std::map<std::string, const SkuData*> by_id;
    if (stored) {
        for (const auto& sku : stored->sku_datas) by_id.emplace(sku.sku_id, &sku);
        // Goods cost and stock warnings always come from the stored goods, never from the request.
        goods.cost_price = stored->cost_price;
        goods.warning = stored->warning;
        goods.create_uid = stored->create_uid;
        goods.create_time = stored->create_time;
    } else {
        goods.create_uid = scope.user_id;
        goods.create_time = scope.now_ms;
    }
    goods.update_time = scope.now_ms;
    for (auto& sku : goods.sku_datas) {
        const auto found = by_id.find(sku.sku_id);
        const SkuData* kept = found == by_id.end() ? nullptr : found->second;
        // An entry's cost is the stored cost for its id, or 0 for a new entry.
        sku.cost_price = kept ? kept->cost_price : 0;
        // A caller who cannot see bid prices cannot change them: the stored value, or 0, replaces
        // what was sent.
        if (!view.bid_price) sku.prices.bid_price = kept ? kept->prices.bid_price : 0;
    }
}

Outcome assign_code(const Scope& scope, Goods& goods) {
    if (!goods.code.empty()) {
        // goods.id is excluded, so a goods keeping its own code passes.
        if (code_taken(scope.db, scope.company_id, goods.code, goods.id)) return invalid("商品编号已存在");
        return done();
    }
    while (true) {
        auto number = codes::next_number(scope, "goods");
        if (!number) return number.refusal();
        char code[32];
        // For example, number 42 gives "SP000042"; taken codes make the loop draw the next number.
        std::snprintf(code, sizeof code, "SP%06lld", static_cast<long long>(*number));
        if (!code_taken(scope.db, scope.company_id, code, goods.id)) {
            goods.code = code;
            return done();
        }
    }
}

}  // namespace

PriceView price_view(const Scope& scope) { return {holds(scope, "bid-price"), holds(scope, "cost-price")}; }

Result<std::string> commit_goods(const Scope& scope, const Extensions& extensions, Goods goods, const std::optional<Goods>& stored) {
    // The id is set first because code_taken and write_goods use it.
    goods.id = stored ? stored->id : crypto::new_id();
    if (auto outcome = normalise(goods); !outcome) return outcome.refusal();
    if (auto outcome = check_trace(scope, goods); !outcome) return outcome.refusal();
    if (auto outcome = resolve_references(scope, extensions, goods); !outcome) return outcome.refusal();
    // Ids must be assigned before keep_stored_figures, which finds stored entries by id.
    assign_entry_ids(goods, stored);
    keep_stored_figures(scope, goods, stored);
    if (auto outcome = assign_code(scope, goods); !outcome) return outcome.refusal();
    write_goods(scope.db, scope.company_id, goods, pinyin::initials(goods.name), stored);
    return goods.id;
}

Result<std::string> save_goods(const Scope& scope, const Extensions& extensions, std::string_view goods_id, const nlohmann::json& data) {
    auto goods = read_goods(data);
    if (!goods) return goods.refusal();
    std::optional<Goods> stored;
    if (!goods_id.empty()) {
        stored = load_goods(scope.db, scope.company_id, goods_id);
        if (!stored) return Refusal{"NOT_FOUND", "商品不存在"};
    }
    auto saved = commit_goods(scope, extensions, std::move(*goods), stored);
    // Hooks run only after a successful commit; a hook refusal is returned even though the goods
    // is already written.
    if (!saved) return saved;
    if (auto hooked = after_save(scope, extensions, *saved, data); !hooked) return hooked.refusal();
    return saved;
}

Outcome after_save(const Scope& scope, const Extensions& extensions, std::string_view goods_id, const nlohmann::json& data) {
    for (const auto& hook : extensions.after_save) {
        if (auto outcome = hook(scope, goods_id, data); !outcome) return outcome;
    }
    return done();
}

}  // namespace cloud::goods
