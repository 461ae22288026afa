// Databases through a real server: the tool's push and pull give back the file byte for byte,
// the tables read as SQL, and the tables are made and upgraded by the program itself.

#include "support/test_cluster.h"
#include "support/test_helpers.h"

#include "core/database_file.h"
#include "core/item_record.h"
#include "core/password_cipher.h"
#include "server/postgres.h"
#include "server/server_address.h"
#include "server/server_schema.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace quillmark::test {
namespace {

struct ToolRun {
    int exitCode = -1;
    std::string err;
};

ToolRun RunTool(const std::string& arguments)
{
    const TemporaryFolder folder;
    const std::string err = folder.File("err");
    const int status = std::system((std::string(QUILLMARK_TOOL_PATH) + " " + arguments +
                                    " < /dev/null > /dev/null 2> '" + err + "'")
                                       .c_str());
    std::ifstream file(err);
    std::stringstream text;
    text << file.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

std::string Quoted(const std::string& word)
{
    return "'" + word + "'";
}

// The odd database's read password, typed on the command line (in UTF-8).
const std::string OddPassword = "--read-password '\x01\xC3\xBF\x7F' ";

std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::string One(const std::string& sql)
{
    const auto connection = ServerConnection::Connect(TestCluster::Get().ConnectionUri());
    const QueryResult result = connection->Run(sql);
    return result.Rows() == 0 ? "(none)" : std::string(result.Text(0, 0));
}

// Every byte but zero in texts, the five Windows-1252 leaves undefined among them; a schedule
// time that is a NaN with its own bits; an experience table not laid out as the window writes
// it beside one that is; skills and pictures only partly filled.
Database OddDatabase()
{
    Database database;
    SetDefaultCaptions(database);
    database.DatabaseInfo.DatabaseName = "Odd \x80\x81 bytes";
    database.DetailCaptions[3] = "Caption with \"quotes\", a comma and \\ {braces}";
    database.ReadPassword = EncipherPassword("\x01\xFF\x7F");
    std::string everyByte;
    for (int byte = 1; byte < 256; ++byte) {
        everyByte += static_cast<char>(byte);
    }
    auto odd = std::make_shared<ItemRecord>();
    odd->RecordName = "\x81\x8D\x8F\x90\x9D";
    odd->Notes = {everyByte, "", "tab\there"};
    odd->Detail[9] = everyByte;
    odd->Schedule.SetBits(2, 3, 0x7FF8000000000123ULL, std::bit_cast<std::uint64_t>(-0.0));
    odd->Schedule.SetBits(7, 10, std::bit_cast<std::uint64_t>(0.1 + 0.2),
                          std::bit_cast<std::uint64_t>(HUGE_VAL));
    odd->ExperienceStream = "4,0100\r\n0,0,Employer\rstray";
    odd->Skills.SetSkillNotes(100, "notes without the skill");
    odd->Images[6].ImageFlag = true;
    odd->SalaryType = -7;
    auto plain = std::make_shared<ItemRecord>();
    plain->RecordName = "Ann Lee";
    plain->ExperienceStream = "4,100\r\n0,0,Employer\r\n0,1,Caf\xE9 Roma\x09\x08\r\n";
    database.RecordList = {odd, plain, std::make_shared<ItemRecord>()};
    return database;
}

TEST(ServerRoundTrip, PushAndPullGiveTheFileBackByteForByte)
{
    TestCluster& cluster = TestCluster::Get();
    cluster.DropTables();
    const TemporaryFolder folder;
    const std::string sample = folder.File("sample.dat");
    ASSERT_EQ(RunTool("sample 10000 " + Quoted(sample)).exitCode, 0);
    const std::string staff = cluster.Address("Staff");
    ToolRun run = RunTool("push " + Quoted(sample) + " " + Quoted(staff));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(One("SELECT version FROM quillmark_schema"), std::to_string(ServerSchemaVersion));
    const std::string pulled = folder.File("pulled.dat");
    run = RunTool("pull " + Quoted(staff) + " " + Quoted(pulled));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(FileBytes(sample) == FileBytes(pulled));

    // The records read as SQL, in the file's order.
    Database read;
    ASSERT_TRUE(ReadDatabaseFile(sample, read, ReadMode::Replace).Ok());
    EXPECT_EQ(One("SELECT r.name || ' ' || r.yearly_salary FROM record r JOIN quillmark_database d "
                  "ON d.id = r.database_id WHERE d.name = 'Staff' ORDER BY position LIMIT 1"),
              read.RecordList[0]->RecordName + " " + read.RecordList[0]->SalaryFigures[6]);
    EXPECT_EQ(One("SELECT count(*) FROM record"), "10000");

    // Once there, a name is not taken again unless the push replaces it.
    run = RunTool("push " + Quoted(sample) + " " + Quoted(staff));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "quillmark-tool: A database named \"Staff\" is already on the server.\n");

    Database odd = OddDatabase();
    const std::string oddFile = folder.File("odd.dat");
    SaveDatabaseFile(oddFile, odd);
    run = RunTool("push --replace " + OddPassword + Quoted(oddFile) + " " + Quoted(staff));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(One("SELECT count(*) FROM record"), "3");
    run = RunTool("pull " + OddPassword + Quoted(staff) + " " + Quoted(pulled));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ToHex(FileBytes(pulled)), ToHex(FileBytes(oddFile)));
    // Text is UTF-8 on the server; the undefined bytes are the control characters of their
    // numbers.
    EXPECT_EQ(One("SELECT name = U&'\\0081\\008D\\008F\\0090\\009D' FROM record ORDER BY position "
                  "LIMIT 1"),
              "t");
    EXPECT_EQ(One("SELECT text FROM experience WHERE table_row = 1"), "Caf\xC3\xA9 Roma\t\b");

    // A zero byte cannot go to the server: nothing is stored.
    odd.RecordList[2]->Notes = {std::string("a\0b", 3)};
    SaveDatabaseFile(oddFile, odd);
    run = RunTool("push " + OddPassword + Quoted(oddFile) + " " + Quoted(cluster.Address("Zero")));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "quillmark-tool: The server refused: A text of the database holds a zero byte, "
              "which the server cannot keep.\n");
    EXPECT_EQ(One("SELECT count(*) FROM quillmark_database WHERE name = 'Zero'"), "0");
}

TEST(ServerRoundTrip, TablesAreMadeOnFirstSaveAndUpgradedFromVersionOne)
{
    TestCluster& cluster = TestCluster::Get();
    cluster.DropTables();
    const TemporaryFolder folder;
    const std::string file = folder.File("odd.dat");
    Database odd = OddDatabase();
    SaveDatabaseFile(file, odd);
    const std::string pulled = folder.File("pulled.dat");
    const std::string address = cluster.Address("Odd");
    // No tables yet: nothing to read, and the first push makes them.
    ToolRun run = RunTool("pull " + Quoted(address) + " " + Quoted(pulled));
    EXPECT_EQ(run.err, "quillmark-tool: There are no Quillmark databases on this server.\n");
    run = RunTool("push " + OddPassword + Quoted(file) + " " + Quoted(address));
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // The tables as version 1 made them, which kept neither the encryption mark nor the bits of
    // a time that is no number.
    cluster.Sql(
        "ALTER TABLE quillmark_database DROP COLUMN encrypted;"
        "ALTER TABLE schedule_slot DROP COLUMN start_bits, DROP COLUMN end_bits;"
        "UPDATE quillmark_schema SET version = 1;"
        "CREATE ROLE reader LOGIN; GRANT SELECT ON ALL TABLES IN SCHEMA public TO reader;");
    // A login that may only read cannot upgrade them, and says so.
    run = RunTool("pull " + Quoted(cluster.Address("Odd", "reader")) + " " + Quoted(pulled));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "quillmark-tool: The Quillmark databases on this server are kept in an older "
              "layout.  Someone allowed to change their tables must open one with this version "
              "of Quillmark first.\n");
    run = RunTool("pull " + OddPassword + Quoted(address) + " " + Quoted(pulled));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(One("SELECT version FROM quillmark_schema"), "2");
    EXPECT_EQ(One("SELECT count(*) FROM schedule_slot WHERE start_bits IS NULL"), "2");
    // What version 1 lost is lost; everything else comes back.
    Database back;
    ASSERT_TRUE(ReadDatabaseFile(pulled, back, ReadMode::Replace).Ok());
    EXPECT_EQ(back.RecordList[0]->Notes, odd.RecordList[0]->Notes);
    EXPECT_TRUE(std::isnan(back.RecordList[0]->Schedule.ScheduleStart(2, 3)));

    // Tables of a newer program are left alone.
    cluster.Sql("UPDATE quillmark_schema SET version = 3");
    run = RunTool("pull " + Quoted(address) + " " + Quoted(pulled));
    EXPECT_EQ(run.err,
              "quillmark-tool: The Quillmark databases on this server were made by a newer "
              "version of Quillmark.\n");
    cluster.Sql("DROP OWNED BY reader; DROP ROLE reader");
}

// Addresses need no server: our parameter comes out for libpq, and no password is kept.
TEST(ServerAddresses, OurParameterIsTakenOutAndPasswordsAreNotKept)
{
    const std::string address =
        "postgresql://ann:secret@db.example.com:5433/company?sslmode=require&quillmark=Staff%20"
        "Two&password=x";
    const std::optional<ServerAddress> parsed = ParseServerAddress(address);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->ConnectionUri,
              "postgresql://ann:secret@db.example.com:5433/company?sslmode=require&password=x");
    EXPECT_EQ(parsed->DatabaseName, "Staff Two");
    EXPECT_EQ(AddressWithoutPassword(address),
              "postgresql://ann@db.example.com:5433/company?sslmode=require&quillmark=Staff%20Two");
    EXPECT_FALSE(ParseServerAddress("/home/ann/postgresql://staff.dat"));
    EXPECT_EQ(AddressOfDatabase(ConnectionUri({"/run/postgresql", "5433", "company", "ann"}),
                                "Caf\xC3\xA9 & Co"),
              "postgresql://ann@/"
              "company?host=%2Frun%2Fpostgresql&port=5433&quillmark=Caf%C3%A9%20%26%20Co");
    EXPECT_EQ(ConnectionUri({"::1", "", "company", ""}), "postgresql://[::1]/company");
}

}  // namespace
}  // namespace quillmark::test
