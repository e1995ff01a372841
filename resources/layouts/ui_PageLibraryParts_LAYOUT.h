/* Describes a panel filled by one tree view, whose tooltip asks for the active library part. */
const char *ui_PageLibraryParts_LAYOUT[]={
"UIControl=UIControl",
"{",
"\trectangle=0,0,205,591",
"\tanchors=fix,fix,none,none",
"\tautoSize=0,0",
"\tUIControl=UITreeView",
"\t{",
"\t\tidName=\"tree\"",
"\t\trectangle=0,0,205,591",
"\t\tanchors=parent,parent,parent,parent",
"\t\ttoolTip=\"Select the Active Library Part\"",
"\t}",
"}"
};
