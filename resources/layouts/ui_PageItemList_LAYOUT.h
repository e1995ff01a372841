/* Describes a 205 by 591 panel filled by one tree view anchored to its parent. */
const char *ui_PageItemList_LAYOUT[]={
"UIControl=UIControl",
"{",
"\trectangle=0,0,205,591",
"\tanchors=fix,fix,none,none",
"\tautoSize=0,1",
"\tUIControl=UITreeView",
"\t{",
"\t\tidName=\"tree\"",
"\t\trectangle=0,0,205,591",
"\t\tanchors=parent,parent,parent,parent",
"\t}",
"}"
};
