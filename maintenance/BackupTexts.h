/*
 * Holds the texts that EnsureBackupProcedures sends to master: one existence query filled in per
 * object, and one CREATE text per object. The two restore procedures share FitFileList,
 * substituted at their %1 with their own temporary table, so that INSERT ... EXEC of RESTORE
 * FILELISTONLY meets a table with the server's column count. QX_RestoreDb calls QX_GetDbPath, and
 * the order in BackupObjects creates that function before it. QX_RESTORE_CMD restores only over a
 * database that already exists, from a file that xp_fileexist finds. Before restoring it ends the
 * other sessions on that database and waits one second.
 */
#pragma once
#include <QString>

// The backup and restore objects that the component installs in the
// server's master database, with the statements that test for and create
// them. Each creation text is sent alone, as one batch.
namespace maintenance::texts {

// Put in place of the database name in the host's connection string by MasterConnectionString, so
// the same server and login reach master.
inline const QString MasterDatabase = QStringLiteral("master");

// %1: the object's name as written in the table below.
inline const QString ExistenceQuery
    = QStringLiteral("SELECT COUNT(*) AS NUM FROM sysobjects WHERE (ID = OBJECT_ID('%1'))");
// The alias the existence query gives COUNT(*). OBJECT_ID gives NULL for a name it cannot resolve,
// so no row matches and the count is 0.
inline const QString CountField = QStringLiteral("NUM");

// Each name is passed to OBJECT_ID as written, so it must match how the CREATE text below names
// the object; the bracketed forms name the dbo schema.
inline const QString BackupCmdName = QStringLiteral("[dbo].[QX_BACKUP_CMD]");
// QX_RestoreDb calls this function by its two-part name to find a default folder for the restored
// files.
inline const QString GetDbPathName = QStringLiteral("[dbo].[QX_GetDbPath]");
// Unlike the others, this name carries no schema or brackets, just as its CREATE PROCEDURE line
// names it.
inline const QString RestoreDbName = QStringLiteral("QX_RestoreDb");
// Restores with FILE = 1 and moves one data and one log file, where QX_RestoreDb moves every file
// the backup lists.
inline const QString RestoreCmdName = QStringLiteral("[dbo].[QX_RESTORE_CMD]");

// Fits a six-column temporary file list (the columns RESTORE FILELISTONLY
// has always returned first) to the columns of the running server, so that
// INSERT ... EXEC('restore filelistonly ...') fills it: SQL Server 2005 added
// twelve columns and a file id, 2008 the TDE thumbprint, 2016 the snapshot
// URL. %1: the temporary table.
inline const QString FitFileList = QStringLiteral(
    "  DECLARE @ver int\n"
    "  SET @ver = CAST(PARSENAME(CAST(SERVERPROPERTY('ProductVersion') AS nvarchar(128)), 4) AS int)\n"
    "  IF @ver >= 9\n"
    "    ALTER TABLE %1 ADD FileId bigint, CreateLSN numeric(25,0), DropLSN numeric(25,0),\n"
    "      UniqueId uniqueidentifier, ReadOnlyLSN numeric(25,0), ReadWriteLSN numeric(25,0),\n"
    "      BackupSizeInBytes bigint, SourceBlockSize int, FileGroupId int, LogGroupGUID uniqueidentifier,\n"
    "      DifferentialBaseLSN numeric(25,0), DifferentialBaseGUID uniqueidentifier, IsReadOnly bit, IsPresent bit\n"
    "  IF @ver >= 10\n"
    "    ALTER TABLE %1 ADD TDEThumbprint varbinary(32)\n"
    "  IF @ver >= 13\n"
    "    ALTER TABLE %1 ADD SnapshotUrl nvarchar(360)\n");

// Dynamic statements double every single quote of a path, so that a
// folder name with a quote in it does not break them; EXEC() takes only
// literals and variables, so each is built in a variable first.
inline const QString BackupCmdSql = QStringLiteral(
    "CREATE PROCEDURE [dbo].[QX_BACKUP_CMD]\n"
    "  @databaseName sysname,\n"
    "  @backupPath NVARCHAR(1000)\n"
    "AS\n"
    "BEGIN\n"
    "  SET NOCOUNT ON\n"
    "  DECLARE @sql nvarchar(4000)\n"
    "  SET @sql = N'BACKUP DATABASE ' + @databaseName + N' TO DISK = '''\n"
    "    + REPLACE(@backupPath, N'''', N'''''') + N''''\n"
    "  EXEC sp_executesql @sql\n"
    "END\n");

inline const QString GetDbPathSql = QStringLiteral(
    "CREATE FUNCTION [dbo].[QX_GetDbPath](@dbname sysname)\n"
    "RETURNS nvarchar(260)\n"
    "AS\n"
    "BEGIN\n"
    "  DECLARE @re nvarchar(260)\n"
    "  SELECT @re = RTRIM(filename) FROM master..sysdatabases WHERE name = @dbname\n"
    "  IF @re IS NULL\n"
    "    SELECT @re = RTRIM(filename) FROM master..sysdatabases WHERE name = N'master'\n"
    "  SET @re = REVERSE(@re)\n"
    "  IF @dbname IS NULL\n"
    "    SET @re = REVERSE(SUBSTRING(@re, CHARINDEX(N'\\', @re) + 5, 260)) + N'BACKUP'\n"
    "  ELSE\n"
    "    SET @re = REVERSE(SUBSTRING(@re, CHARINDEX(N'\\', @re), 260))\n"
    "  RETURN @re\n"
    "END\n");

// LOG restores a log and any other @retype restores a database, DBNOR WITH NORECOVERY and the rest
// WITH RECOVERY; replace is added only for DB or DBNOR with @overexist 1. Without @dbname the name
// comes from the file: D:\bk\sales.bak reversed, cut after its first dot and before its first
// backslash, gives sales. For DB and DBNOR each listed file is moved to @dbpath, the name and a
// running number, e.g. sales0.mdf for a first, data file and sales1.ldf for a second, log file.
// With @overexist and @killuser both 1, every other session on that database is killed before the
// restore runs.
inline const QString RestoreDbSql = QStringLiteral(
    "CREATE PROCEDURE QX_RestoreDb\n"
    "  @bkfile nvarchar(1000),\n"
    "  @dbname sysname = '',\n"
    "  @dbpath nvarchar(260) = '',\n"
    "  @retype nvarchar(10) = 'DB',\n"
    "  @filenumber int = 1,\n"
    "  @overexist bit = 1,\n"
    "  @killuser bit = 1\n"
    "AS\n"
    "BEGIN\n"
    "  DECLARE @sql nvarchar(4000)\n"
    "  IF ISNULL(@dbname, '') = ''\n"
    "  BEGIN\n"
    "    SET @sql = REVERSE(@bkfile)\n"
    "    IF CHARINDEX('.', @sql) > 0\n"
    "      SET @sql = SUBSTRING(@sql, CHARINDEX('.', @sql) + 1, 4000)\n"
    "    IF CHARINDEX('\\', @sql) > 0\n"
    "      SET @sql = LEFT(@sql, CHARINDEX('\\', @sql) - 1)\n"
    "    SET @dbname = REVERSE(@sql)\n"
    "  END\n"
    "  IF ISNULL(@dbpath, '') = ''\n"
    "    SET @dbpath = [dbo].[QX_GetDbPath]('')\n"
    "  SET @sql = N'restore ' + CASE WHEN @retype = 'LOG' THEN N'log ' ELSE N'database ' END + @dbname\n"
    "    + N' from disk=''' + REPLACE(@bkfile, N'''', N'''''') + N''''\n"
    "    + N' with file=' + CAST(@filenumber AS nvarchar(10))\n"
    "    + CASE WHEN @overexist = 1 AND @retype IN ('DB', 'DBNOR') THEN N',replace' ELSE N'' END\n"
    "    + CASE WHEN @retype = 'DBNOR' THEN N',NORECOVERY' ELSE N',RECOVERY' END\n"
    "  PRINT @sql\n"
    "  IF @retype IN ('DB', 'DBNOR')\n"
    "  BEGIN\n"
    "    CREATE TABLE #tb (ln nvarchar(128), pn nvarchar(260), tp char(1), fgn nvarchar(128),\n"
    "      sz numeric(20,0), Msz numeric(20,0))\n"
    "%1"
    "    DECLARE @list nvarchar(2000)\n"
    "    SET @list = N'restore filelistonly from disk=''' + REPLACE(@bkfile, N'''', N'''''') + N''''\n"
    "    INSERT INTO #tb EXEC(@list)\n"
    "    DECLARE @ln nvarchar(128), @tp char(1), @i int\n"
    "    SET @i = 0\n"
    "    DECLARE files CURSOR LOCAL FORWARD_ONLY READ_ONLY FOR SELECT ln, tp FROM #tb\n"
    "    OPEN files\n"
    "    FETCH NEXT FROM files INTO @ln, @tp\n"
    "    WHILE @@FETCH_STATUS = 0\n"
    "    BEGIN\n"
    "      SET @sql = @sql + N',move ''' + REPLACE(@ln, N'''', N'''''') + N''' to '''\n"
    "        + REPLACE(@dbpath + @dbname, N'''', N'''''') + CAST(@i AS nvarchar(10))\n"
    "        + CASE WHEN @tp = 'D' THEN N'.mdf''' ELSE N'.ldf''' END\n"
    "      SET @i = @i + 1\n"
    "      FETCH NEXT FROM files INTO @ln, @tp\n"
    "    END\n"
    "    CLOSE files\n"
    "    DEALLOCATE files\n"
    "    DROP TABLE #tb\n"
    "  END\n"
    "  IF @overexist = 1 AND @killuser = 1\n"
    "  BEGIN\n"
    "    DECLARE @spid nvarchar(20)\n"
    "    DECLARE users CURSOR LOCAL FORWARD_ONLY READ_ONLY FOR\n"
    "      SELECT CAST(spid AS nvarchar(20)) FROM master..sysprocesses\n"
    "      WHERE dbid = DB_ID(@dbname) AND spid <> @@SPID\n"
    "    OPEN users\n"
    "    FETCH NEXT FROM users INTO @spid\n"
    "    WHILE @@FETCH_STATUS = 0\n"
    "    BEGIN\n"
    "      EXEC(N'kill ' + @spid)\n"
    "      FETCH NEXT FROM users INTO @spid\n"
    "    END\n"
    "    CLOSE users\n"
    "    DEALLOCATE users\n"
    "  END\n"
    "  EXEC(@sql)\n"
    "END\n").arg(QString(FitFileList).arg(QStringLiteral("#tb")));

// The logical file names are kept whole (nvarchar(128)): cut to 20
// characters they would name no file of the backup and the MOVE would fail.
inline const QString RestoreCmdSql = QStringLiteral(
    "CREATE PROCEDURE [dbo].[QX_RESTORE_CMD]\n"
    "  @DatabaseName varchar(50),\n"
    "  @BackupFile varchar(255),\n"
    "  @NewDataFilePath varchar(255) = null,\n"
    "  @NewLogFilePath varchar(255) = null\n"
    "WITH ENCRYPTION\n"
    "AS\n"
    "BEGIN\n"
    "  SET NOCOUNT ON\n"
    "  DECLARE @dbid int, @exist int, @spid int, @sql nvarchar(4000), @masterPath nvarchar(260),\n"
    "    @dataName nvarchar(128), @logName nvarchar(128)\n"
    "  SELECT @dbid = dbid FROM master.dbo.sysdatabases WHERE name = @DatabaseName\n"
    "  IF @dbid IS NULL\n"
    "  BEGIN\n"
    "    PRINT '     Database   ' + @DatabaseName + '   not   found   '\n"
    "    PRINT '     Enter   valid   Datbase   name'\n"
    "    SET NOCOUNT OFF\n"
    "    RETURN\n"
    "  END\n"
    "  SET @exist = 0\n"
    "  EXEC master.dbo.xp_fileexist @BackupFile, @exist OUTPUT\n"
    "  IF @exist = 0\n"
    "  BEGIN\n"
    "    PRINT '     File   ' + @BackupFile + '   Does   bot   Exist'\n"
    "    PRINT '     Database   cannot   be   restored'\n"
    "    PRINT '     Enter   the   valid   Backup   File'\n"
    "    SET NOCOUNT OFF\n"
    "    RETURN\n"
    "  END\n"
    "  DECLARE users CURSOR LOCAL FORWARD_ONLY READ_ONLY FOR\n"
    "    SELECT spid FROM master.dbo.sysprocesses WHERE dbid = @dbid AND spid <> @@SPID\n"
    "  OPEN users\n"
    "  FETCH NEXT FROM users INTO @spid\n"
    "  WHILE @@FETCH_STATUS = 0\n"
    "  BEGIN\n"
    "    SET @sql = N'KILL ' + CAST(@spid AS nvarchar(10))\n"
    "    EXEC(@sql)\n"
    "    FETCH NEXT FROM users INTO @spid\n"
    "  END\n"
    "  CLOSE users\n"
    "  DEALLOCATE users\n"
    "  WAITFOR DELAY '000:00:01'\n"
    "  CREATE TABLE #files (LogicalName nvarchar(128), PhysicalName nvarchar(260), Type char(1),\n"
    "    FileGroupName nvarchar(128), Size numeric(20,0), MaxSize numeric(20,0))\n"
    "%1"
    "  SET @sql = N'RESTORE FILELISTONLY FROM DISK = N''' + REPLACE(@BackupFile, '''', '''''') + N''''\n"
    "  INSERT INTO #files EXEC(@sql)\n"
    "  SELECT @dataName = LogicalName FROM #files WHERE Type = 'D'\n"
    "  SELECT @logName = LogicalName FROM #files WHERE Type = 'L'\n"
    "  DROP TABLE #files\n"
    "  SELECT @masterPath = REPLACE(RTRIM(filename), N'master.mdf', N'') FROM master.dbo.sysdatabases\n"
    "  WHERE name = N'master'\n"
    "  IF @NewDataFilePath IS NULL\n"
    "    SET @NewDataFilePath = @masterPath + @DatabaseName + '_Data.mdf'\n"
    "  IF @NewLogFilePath IS NULL\n"
    "    SET @NewLogFilePath = @masterPath + @DatabaseName + '_Log.ldf'\n"
    "  SET @sql = N'RESTORE DATABASE [' + REPLACE(@DatabaseName, ']', ']]') + N'] FROM DISK = N'''\n"
    "    + REPLACE(@BackupFile, '''', '''''') + N''''\n"
    "    + N' WITH FILE = 1, NOUNLOAD, STATS = 10, RECOVERY, REPLACE'\n"
    "    + N', MOVE N''' + REPLACE(@dataName, N'''', N'''''') + N''' TO N''' + REPLACE(@NewDataFilePath, '''', '''''') + N''''\n"
    "    + N', MOVE N''' + REPLACE(@logName, N'''', N'''''') + N''' TO N''' + REPLACE(@NewLogFilePath, '''', '''''') + N''''\n"
    "  EXEC(@sql)\n"
    "  SET NOCOUNT OFF\n"
    "END\n").arg(QString(FitFileList).arg(QStringLiteral("#files")));

} // namespace maintenance::texts
