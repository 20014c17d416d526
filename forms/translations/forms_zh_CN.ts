<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>forms::ReportText</name>
    <message>
        <source>Invalid floating-point operation</source>
        <translation>无效的浮点运算</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>溢出</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <source>Division by zero</source>
        <translation>除数为零</translation>
    </message>
    <message>
        <source>File not found: %1</source>
        <translation>找不到文件：%1</translation>
    </message>
    <message>
        <source>File access error (%1): %2</source>
        <translation>文件访问错误（%1）：%2</translation>
    </message>
    <message>
        <source>File access error (a directory): %1</source>
        <translation>文件访问错误（这是一个文件夹）：%1</translation>
    </message>
    <message>
        <source>File access error (not a regular file): %1</source>
        <translation>文件访问错误（不是普通文件）：%1</translation>
    </message>
    <message>
        <source>File access error (cannot open): %1</source>
        <translation>文件访问错误（无法打开）：%1</translation>
    </message>
    <message>
        <source>File access error (cannot read): %1</source>
        <translation>文件访问错误（无法读取）：%1</translation>
    </message>
    <message>
        <source>Invalid property value: %1.%2 = %3</source>
        <translation>无效的属性值：%1.%2 = %3</translation>
    </message>
    <message>
        <source>Invalid picture (%1): %2</source>
        <translation>无效的图片（%1）：%2</translation>
    </message>
    <message>
        <source>Invalid picture (empty file): %1</source>
        <translation>无效的图片（空文件）：%1</translation>
    </message>
    <message>
        <source>Invalid picture (file too large): %1</source>
        <translation>无效的图片（文件过大）：%1</translation>
    </message>
    <message>
        <source>Invalid picture (not a picture): %1</source>
        <translation>无效的图片（不是图片）：%1</translation>
    </message>
    <message>
        <source>Invalid picture (file cut short): %1</source>
        <translation>无效的图片（文件不完整）：%1</translation>
    </message>
    <message>
        <source>Invalid picture (dimensions too large, %1 x %2): %3</source>
        <translation>无效的图片（尺寸过大，%1 × %2）：%3</translation>
    </message>
</context>
<context>
    <name>forms::qt::ReportBox</name>
    <message>
        <source>Run-time error %1:

%2</source>
        <translation>运行时错误 %1：

%2</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
</TS>
