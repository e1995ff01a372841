/* Describes a small framed control whose button starts at negative coordinates, outside the
   control's own rectangle. */
const char *ui_PagePet_LAYOUT[]={
"UIControl=UIControl",
"{",
"\trectangle=0,0,45,30",
"\tanchors=fix,fix,none,none",
"\tisFrame=1",
"\tUIControl=UIButton",
"\t{",
"\t\tidName=\"open\"",
"\t\trectangle=-8,-27,27,-7",
"\t\tanchors=parent,parent,none,none",
"\t\ttext=\"TS\"",
"\t}",
"}"
};
