#include "formats/access/catalogue.h"

#include "formats/access/file_header.h"
#include "formats/access/sort_key.h"
#include "formats/access/table_writer.h"
#include "formats/access/usage_map.h"

#include <QDateTime>

#include <algorithm>

namespace velumo::jet {
namespace {

enum : int {
    HeaderPage,
    FreeMapPage,
    ObjectsPage,
    PermissionsPage,
    QueriesPage,
    RelationshipsPage,
    RootId = 0x0F000000,
    TablesId,
    DatabasesId,
    RelationshipsId,
    DatabaseId = 0x10000000
};
enum : int { TableObject = 1, DatabaseObject, ContainerObject };

struct Object {
    int id;
    int parent;
    QString name;
    int kind;
    Account owner = Account::Engine;
};

std::vector<Object> systemObjects()
{
    return {{TablesId, RootId, "Tables", ContainerObject},
            {DatabasesId, RootId, "Databases", ContainerObject},
            {RelationshipsId, RootId, "Relationships", ContainerObject},
            {DatabaseId, DatabasesId, "MSysDb", DatabaseObject, Account::Admin},
            {ObjectsPage, TablesId, "MSysObjects", TableObject},
            {PermissionsPage, TablesId, "MSysACEs", TableObject},
            {QueriesPage, TablesId, "MSysQueries", TableObject},
            {RelationshipsPage, TablesId, "MSysRelationships", TableObject}};
}

struct Permission {
    int object;
    Account account;
    int rights;
    bool inherited = false; ///< By the objects that are made in a container.
};

constexpr int allTableRights = 0xFFEFF;

constexpr Permission systemPermissions[] = {
    {TablesId, Account::Creator, 0xF00FE, true},
    {TablesId, Account::Admin, 0x60001},
    {TablesId, Account::Users, allTableRights, true},
    {DatabasesId, Account::Admin, 0x60000},
    {RelationshipsId, Account::Creator, 0xF00FE, true},
    {RelationshipsId, Account::Admin, 0x60001},
    {RelationshipsId, Account::Users, 0xFFFFF, true},
    {DatabaseId, Account::Admin, 0x6000E},
    {DatabaseId, Account::Users, 0xE},
    {ObjectsPage, Account::Admin, 0x60000},
    {ObjectsPage, Account::Users, 0x14},
    {PermissionsPage, Account::Admin, 0x60000},
    {QueriesPage, Account::Admin, 0x60000},
    {QueriesPage, Account::Users, 0x14},
    {RelationshipsPage, Account::Admin, 0xE0000},
    {RelationshipsPage, Account::Users, 0x14},
};

Table objectsTable()
{
    using enum Type;
    return {"MSysObjects",
            {{"Id", Long},
             {"ParentId", Long},
             {"Name", Text},
             {"Type", Integer},
             {"DateCreate", Date},
             {"DateUpdate", Date},
             {.name = "Owner", .type = Binary, .holdsAccount = true},
             {"Flags", Long},
             {"Database", Memo},
             {"Connect", Memo},
             {"ForeignName", Text},
             {"RmtInfoShort", Binary},
             {"RmtInfoLong", LongBinary},
             {"Lv", LongBinary},
             {"LvProp", LongBinary},
             {"LvModule", LongBinary},
             {"LvExtra", LongBinary}},
            {{.name = "ParentIdName", .fields = {1, 2}, .unique = true},
             {.name = "Id", .fields = {0}, .unique = true, .primary = true}},
            true};
}

Table permissionsTable()
{
    using enum Type;
    return {"MSysACEs",
            {{"ObjectId", Long},
             {.name = "SID", .type = Binary, .holdsAccount = true},
             {"ACM", Long},
             {"FInheritable", YesNo}},
            {{.name = "ObjectId", .fields = {0}, .required = true}},
            true};
}

Table queriesTable()
{
    using enum Type;
    return {"MSysQueries",
            {{"ObjectId", Long},
             {"Attribute", Byte},
             {"Order", Binary},
             {"Name1", Text},
             {"Name2", Text},
             {"Expression", Memo},
             {"Flag", Integer},
             {"LvExtra", Long}},
            {{.name = "ObjectIdAttribute", .fields = {0, 1, 2}, .unique = true, .primary = true}},
            true};
}

Table relationshipsTable()
{
    using enum Type;
    return {"MSysRelationships",
            {{"szRelationship", Text},
             {"grbit", Long},
             {"ccolumn", Long},
             {"icolumn", Long},
             {"szObject", Text},
             {"szColumn", Text},
             {"szReferencedObject", Text},
             {"szReferencedColumn", Text}},
            {{.name = "szRelationship", .fields = {0}, .ignoresNulls = true},
             {.name = "szObject", .fields = {4}, .ignoresNulls = true},
             {.name = "szReferencedObject", .fields = {6}, .ignoresNulls = true}},
            true};
}

void appendBlock(Bytes& out, quint16 kind, const Bytes& content)
{
    append<quint32>(out, sizeof(quint32) + sizeof kind + content.size());
    append<quint16>(out, kind);
    out += content;
}

/// The properties of a table's columns: a block of property names, then a block of values for each column.
Bytes propertiesOf(const Table& table)
{
    enum : quint16 { ColumnBlock = 0x01, NamesBlock = 0x80 };
    // Nine bytes long, part of the design, a yes/no value, the first name, one byte of value.
    constexpr BytesView allowZeroLength{"\x09\0\1\1\0\0\1\0", 8};

    Bytes out("MR2\0", 4);
    Bytes names;
    appendName(names, u"AllowZeroLength");
    appendBlock(out, NamesBlock, names);
    for (const Field& field : table.fields) {
        if (!field.isVariable())
            continue;
        Bytes block;
        append<quint32>(block, sizeof(quint32) + sizeof(quint16) + 2 * field.name.size());
        appendName(block, field.name);
        block += allowZeroLength;
        append<quint8>(block, field.allowZeroLength);
        appendBlock(out, ColumnBlock, block);
    }
    return out;
}

bool isSameName(const QString& a, const QString& b)
{
    Bytes keyOfA;
    Bytes keyOfB;
    return appendTextKey(keyOfA, a) && appendTextKey(keyOfB, b) && keyOfA == keyOfB;
}

} // namespace

Catalogue::Catalogue(PageFile& file) : file_(file)
{
    while (file_.pageCount() <= RelationshipsPage)
        file_.allocate();
}

bool Catalogue::contains(const QString& name) const
{
    const auto isTable = [&](const Object& object) {
        return object.kind == TableObject && isSameName(object.name, name);
    };
    return std::ranges::any_of(systemObjects(), isTable) ||
           std::ranges::any_of(tables_, [&](const Entry& table) { return isSameName(table.name, name); });
}

void Catalogue::add(const Table& table, PageNumber page)
{
    tables_.push_back({table.name, page, propertiesOf(table)});
}

void Catalogue::write()
{
    writeObjects();
    writePermissions();
    TableWriter(file_, QueriesPage, queriesTable()).finish();
    TableWriter(file_, RelationshipsPage, relationshipsTable()).finish();
    writeFreePageMap(file_, FreeMapPage);
    file_.put(HeaderPage, headerPage());
}

void Catalogue::writeObjects()
{
    constexpr int systemFlag = std::numeric_limits<int>::min();
    const QString now = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss");
    const Value none;
    TableWriter objects(file_, ObjectsPage, objectsTable());
    const auto write = [&](const Object& object, int flags, const Value& properties) {
        objects.write({object.id, object.parent, object.name, object.kind, now, now,
                       storedAccount(object.owner), flags, none, none, none, none, none, none, properties,
                       none, none});
    };
    for (const Object& object : systemObjects())
        write(object, systemFlag, none);
    for (const Entry& table : tables_) {
        write({static_cast<int>(table.page), TablesId, table.name, TableObject, Account::Admin}, 0,
              QString::fromLatin1(table.properties.data(), table.properties.size()));
    }
    objects.finish();
}

void Catalogue::writePermissions()
{
    TableWriter permissions(file_, PermissionsPage, permissionsTable());
    const auto write = [&](const Permission& permission) {
        permissions.write({permission.object, storedAccount(permission.account), permission.rights,
                           int{permission.inherited}});
    };
    std::ranges::for_each(systemPermissions, write);
    for (const Entry& table : tables_) {
        for (const Account account : {Account::Admin, Account::Users})
            write({static_cast<int>(table.page), account, allTableRights});
    }
    permissions.finish();
}

} // namespace velumo::jet
