<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>KNuboLoginProtocolDlg</name>
    <message><source>update</source><translation> update</translation></message>
</context>
<context>
    <name>knubodlg::KZephTabFilePane</name>
    <message><source>ZUL_E_EXISTS</source><translation>A file with this name already exists.</translation></message>
    <message><source>ZUL_E_COPY_FAILED</source><translation>The file could not be copied.</translation></message>
    <message><source>ZUL_E_DELETE_FAILED</source><translation>The original file could not be removed.</translation></message>
    <message><source>ZUL_E_INVALID_NAME</source><translation>This is not a valid file name.</translation></message>
    <message><source>ZUL_E_DISK_FULL</source><translation>The disk is full.</translation></message>
    <message><source>ZUL_E_LOCK_FAILED</source><translation>The file could not be locked.</translation></message>
    <message><source>ZUL_E_UNLOCK_FAILED</source><translation>The file could not be unlocked.</translation></message>
    <message><source>ZUL_E_SHARING_VIOLATION</source><translation>The file is in use by another program.</translation></message>
    <message><source>E_INVALIDARG</source><translation>The name or the location is not valid.</translation></message>
    <message><source>E_UNEXPECTED</source><translation>An unexpected error occurred.</translation></message>
</context>
<context>
    <name>knubodlg::DocumentRenameHandler</name>
    <message><source>ZUL_E_EXISTS</source><translation>A file with this name already exists.</translation></message>
    <message><source>ZUL_E_COPY_FAILED</source><translation>The file could not be copied.</translation></message>
    <message><source>ZUL_E_DELETE_FAILED</source><translation>The original file could not be removed.</translation></message>
    <message><source>ZUL_E_INVALID_NAME</source><translation>This is not a valid file name.</translation></message>
    <message><source>ZUL_E_DISK_FULL</source><translation>The disk is full.</translation></message>
    <message><source>ZUL_E_LOCK_FAILED</source><translation>The file could not be locked.</translation></message>
    <message><source>ZUL_E_UNLOCK_FAILED</source><translation>The file could not be unlocked.</translation></message>
    <message><source>ZUL_E_SHARING_VIOLATION</source><translation>The file is in use by another program.</translation></message>
    <message><source>E_INVALIDARG</source><translation>The name or the location is not valid.</translation></message>
    <message><source>E_UNEXPECTED</source><translation>An unexpected error occurred.</translation></message>
</context>
<context>
    <name>knubodlg::helper::KNuboGlobalResource</name>
    <message><source>does not support direct renaming at the moment</source><translation> does not support direct renaming at the moment</translation></message>
    <message><source>disk</source><translation> disk</translation></message>
</context>
<context>
    <name>KZephWindowLoadingWidgetV2</name>
    <message><source>newdoc.doc</source><translation>New document.doc</translation></message>
    <message><source>newdoc.xls</source><translation>New spreadsheet.xls</translation></message>
    <message><source>newdoc.ppt</source><translation>New presentation.ppt</translation></message>
</context>
</TS>
