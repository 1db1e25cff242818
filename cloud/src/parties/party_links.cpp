/*
 * Keeps the links between parties and their categories and tags, checks category ids and area
 * paths, and registers the usage hooks that run when tags and categories are deleted. The bulk
 * setters check every selected customer and every target id before writing anything. They then
 * replace each customer's links as a whole instead of merging them.
 */
#include "cloud/parties/party_links.hpp"

#include "cloud/parties/party_records.hpp"

namespace cloud::parties {
namespace {

Refusal invalid(std::string message) { return {"INVALID_PARAM", std::move(message)}; }

struct Category {
    std::string type;
    std::string pid;
};

// Looks the category up only within the caller's company.
std::optional<Category> category(const Scope& scope, std::string_view id) {
    auto row = scope.db.query("SELECT type, pid FROM party_categories WHERE id = ? AND company_id = ?", id, scope.company_id);
    if (!row.next()) return std::nullopt;
    return Category{row.text(0), row.text(1)};
}

bool is_tag(const Scope& scope, std::string_view id) {
    // Only customer tags (type 'store') count.
    auto row = scope.db.query("SELECT 1 FROM party_tags WHERE id = ? AND company_id = ? AND type = 'store'", id, scope.company_id);
    return row.next();
}

Outcome check_customers(const Scope& scope, const std::vector<std::string>& party_ids) {
    // An empty selection is refused.
    if (party_ids.empty()) return invalid("请先勾选客户");
    for (const auto& id : party_ids) {
        // Stops at the first customer this member may not change and returns that refusal.
        if (auto changeable = check_changeable(scope, Kind::customer, id); !changeable) return changeable;
    }
    return done();
}

}  // namespace

void write_category_links(const Scope& scope, std::string_view party_id, std::string_view role, const std::vector<std::string>& ids) {
    // Replaces every link of this role for the party. position keeps the input order, which the
    // list queries sort by.
    scope.db.run("DELETE FROM party_category_links WHERE party_id = ? AND role = ?", party_id, role);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        scope.db.run("INSERT OR IGNORE INTO party_category_links (party_id, category_id, role, position) VALUES (?, ?, ?, ?)", party_id,
                     ids[i], role, static_cast<std::int64_t>(i));
    }
}

Outcome check_categories(const Scope& scope, std::string_view type, const std::vector<std::string>& ids) {
    for (const auto& id : ids) {
        const auto found = category(scope, id);
        // Each id must be a category of this company with exactly this type.
        if (!found || found->type != type) return invalid("分组不存在");
    }
    return done();
}

// The ids must form a path down from a root: the first has an empty pid and each next one is a
// child of the one before. For example, [A, B] passes when A.pid is empty and B.pid equals A.
Outcome check_area_path(const Scope& scope, const std::vector<std::string>& ids) {
    std::string parent;
    for (const auto& id : ids) {
        const auto found = category(scope, id);
        if (!found || found->type != "area" || found->pid != parent) return invalid("区域不存在");
        parent = id;
    }
    return done();
}

Outcome set_customer_tags(const Scope& scope, const std::vector<std::string>& party_ids, const std::vector<std::string>& tag_ids) {
    if (auto checked = check_customers(scope, party_ids); !checked) return checked;
    for (const auto& id : tag_ids) {
        if (!is_tag(scope, id)) return invalid("标签不存在");
    }
    for (const auto& party_id : party_ids) {
        // Each selected customer loses all of its tags first, so an empty tag_ids clears them.
        scope.db.run("DELETE FROM party_tag_links WHERE party_id = ?", party_id);
        for (const auto& tag_id : tag_ids)
            scope.db.run("INSERT OR IGNORE INTO party_tag_links (party_id, tag_id) VALUES (?, ?)", party_id, tag_id);
    }
    return done();
}

Outcome set_customer_groups(const Scope& scope, const std::vector<std::string>& party_ids, const std::vector<std::string>& group_ids) {
    if (auto checked = check_customers(scope, party_ids); !checked) return checked;
    // Groups must be customer categories, meaning the type from the customer rules.
    if (auto checked = check_categories(scope, rules(Kind::customer).type, group_ids); !checked) return checked;
    for (const auto& party_id : party_ids) write_category_links(scope, party_id, "cate", group_ids);
    return done();
}

void add_party_usage(masterdata::Usage& usage) {
    using masterdata::Entry;
    // The company argument is not used; the count covers links of this tag id.
    usage.add_count(Entry::party_tag, [](db::Connection& db, std::string_view, std::string_view id) {
        // Links join a tag and a party of the same company only (set_customer_tags
        // checks both), so the tag's end of the index answers alone.
        auto row = db.query("SELECT COUNT(*) FROM party_tag_links WHERE tag_id = ?", id);
        return row.next() ? row.integer(0) : std::int64_t{0};
    });
    // A deleted tag leaves no customer carrying it, so counts and filters stay true.
    usage.add_release_hook(Entry::party_tag, [](db::Connection& db, std::string_view, std::string_view id) {
        db.run("DELETE FROM party_tag_links WHERE tag_id = ?", id);
    });
    // The check returns a message that blocks the deletion, or an empty string to allow it. Links
    // of any role count, whether group or area.
    usage.add_check(Entry::party_category, [](db::Connection& db, std::string_view company_id, std::string_view id) {
        auto row = db.query(
            "SELECT 1 FROM party_category_links l JOIN parties p ON p.id = l.party_id WHERE l.category_id = ? AND p.company_id = ? "
            "LIMIT 1",
            id, company_id);
        return row.next() ? std::string{"该分组下还有客户，不能删除"} : std::string{};
    });
}

}  // namespace cloud::parties
