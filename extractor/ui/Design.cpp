/*
 * Builds a form from a FormDesign, in separate passes over the design's components. Every
 * component is created before any is placed, so a parent or action may be named later in the list
 * than its user. Created components are paired with their designs by index, and each has the form
 * as owner, so names are looked up through the form. Any inconsistency throws
 * std::invalid_argument naming the form and the component. Components made before the throw are
 * left with the form as owner. The form is scaled from the design density only at the end.
 */
#include "ui/Design.h"

#include "ui/Actions.h"
#include "ui/Dialogs.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/Menus.h"
#include "ui/OtherKinds.h"
#include "ui/ProgressBar.h"
#include "ui/Scaling.h"
#include "ui/StdControls.h"
#include "ui/TreeView.h"

#include <stdexcept>

namespace ui {
namespace {

// Holds references to the form and design for one Build call only.
class Builder {
public:
    Builder(TForm& form, const FormDesign& design) : form_(form), design_(design) {}

    void Build() {
        // The menu is attached before sizing, since a menu bar changes the client area. Sizing
        // comes before Place because SetParent records the parent's client size as the layout
        // baseline; a later resize would move anchored children. Binding comes last, after every
        // component exists and is placed.
        ApplyFormProperties();
        std::vector<Component*> created;
        created.reserve(design_.components.size());
        for (const ComponentDesign& d : design_.components) created.push_back(Create(d));
        AttachMenu(created);
        SizeForm();
        for (std::size_t i = 0; i < created.size(); ++i) Place(design_.components[i], *created[i]);
        for (std::size_t i = 0; i < created.size(); ++i) Bind(design_.components[i], *created[i]);
        ScaleNewForm(form_);
    }

private:
    [[noreturn]] void Fail(const ComponentDesign& d, const std::string& problem) const {
        // Example message: design of MainForm: (unnamed): a component needs a name.
        throw std::invalid_argument("design of " + form_.Name() + ": " + (d.name.empty() ? "(unnamed)" : d.name) +
                                    ": " + problem);
    }

    template <typename T>
    T& Find(const ComponentDesign& d, const std::string& name, const char* what) const {
        // Because of dynamic_cast, a component that has the name but is of another kind is
        // reported as missing.
        auto* found = dynamic_cast<T*>(form_.FindComponent(name));
        if (!found) Fail(d, std::string("no ") + what + " named \"" + name + "\"");
        return *found;
    }

    void ApplyFormProperties() {
        form_.SetCaption(design_.caption);
        form_.SetHint(design_.hint);
        form_.SetBorderStyle(design_.borderStyle);
        form_.SetBorderIcons(design_.borderIcons);
        form_.SetPosition(design_.position);
        form_.SetMinSize(design_.minSize);
        form_.SetShowHint(design_.showHint);
        ApplyFont(form_.Font(), design_.font);
    }

    static void ApplyFont(TFont& font, const FontDesign& d) {
        // All five font fields are written into a fresh TFont and assigned in one step. On a
        // control, that Assign also clears ParentFont, because it runs FontChanged.
        TFont f;
        f.Name = d.name;
        f.Size = d.size;
        f.Charset = d.charset;
        f.Style = d.style;
        f.Color = d.color;
        font.Assign(f);
    }

    Component* Create(const ComponentDesign& d) {
        if (d.name.empty()) Fail(d, "a component needs a name");
        // Every built component is owned by the form, so FindComponent sees all earlier names.
        if (form_.FindComponent(d.name)) Fail(d, "the name is used twice");
        Component* c = Make(d);
        if (auto* control = dynamic_cast<TControl*>(c)) SetControlProperties(d, *control);
        return c;
    }

    Component* Make(const ComponentDesign& d) {
        switch (d.kind) {
            case Kind::GroupBox:
                return new TGroupBox(&form_, d.name);
            case Kind::RadioButton:
                return MakeRadioButton(d);
            case Kind::CheckBox:
                return new TCheckBox(&form_, d.name);
            case Kind::Button:
                return MakeButton(d);
            case Kind::Label:
                return MakeLabel(d);
            case Kind::Edit:
                return MakeEdit(d);
            case Kind::Memo:
                return MakeMemo(d);
            case Kind::ListView:
                return MakeListView(d);
            case Kind::TreeView:
                return MakeTreeView(d);
            case Kind::Image:
                return MakeImage(d);
            case Kind::MainMenu:
                return new TMainMenu(&form_, d.name);
            case Kind::MenuItem:
                return MakeMenuItem(d);
            case Kind::ActionList:
                return new TActionList(&form_, d.name);
            case Kind::Action:
                return MakeAction(d);
            case Kind::ImageList:
                return MakeImageList(d);
            case Kind::OpenDialog:
                return MakeOpenDialog(d);
            case Kind::HeaderControl:
                return new THeaderControl(&form_, d.name);
            case Kind::DBGrid:
                return new TDBGrid(&form_, d.name);
            case Kind::Splitter:
                return new TSplitter(&form_, d.name);
            case Kind::Timer:
                return new TTimer(&form_, d.name);
            case Kind::Frame:
                return new TFrame(&form_, d.name);
            case Kind::ProgressBar:
                return new TProgressBar(&form_, d.name);
            case Kind::Custom:
                return MakeCustom(d);
        }
        // Reached only for a kind value outside the enum's cases.
        Fail(d, "unknown kind");
    }

    Component* MakeButton(const ComponentDesign& d) {
        auto* b = new TButton(&form_, d.name);
        b->SetDefault(d.options & opt::Default);
        b->SetCancel(d.options & opt::Cancel);
        b->SetModalResult(d.modalResult);
        return b;
    }

    Component* MakeLabel(const ComponentDesign& d) {
        const unsigned o = d.options;
        auto* l = new TLabel(&form_, d.name);
        l->SetWordWrap(o & opt::WordWrap);
        // AlignCenter wins when both alignment bits are set.
        l->SetAlignment((o & opt::AlignCenter)  ? TAlignment::taCenter
                        : (o & opt::AlignRight) ? TAlignment::taRightJustify
                                                : TAlignment::taLeftJustify);
        return l;
    }

    Component* MakeRadioButton(const ComponentDesign& d) {
        auto* r = new TRadioButton(&form_, d.name);
        r->SetWordWrap(d.options & opt::WordWrap);
        return r;
    }

    Component* MakeEdit(const ComponentDesign& d) {
        auto* e = new TEdit(&form_, d.name);
        e->SetReadOnly(d.options & opt::ReadOnly);
        e->SetText(d.text);
        return e;
    }

    Component* MakeMemo(const ComponentDesign& d) {
        const unsigned o = d.options;
        auto* m = new TMemo(&form_, d.name);
        m->SetReadOnly(o & opt::ReadOnly);
        m->SetWordWrap(o & opt::WordWrap);
        const bool v = o & opt::VertScroll, h = o & opt::HorzScroll;
        m->SetScrollBars(v && h ? TScrollStyle::ssBoth
                         : v    ? TScrollStyle::ssVertical
                         : h    ? TScrollStyle::ssHorizontal
                                : TScrollStyle::ssNone);
        m->Lines().Assign(d.lines);
        return m;
    }

    Component* MakeListView(const ComponentDesign& d) {
        const unsigned o = d.options;
        auto* lv = new TListView(&form_, d.name);
        lv->SetReadOnly(o & opt::ReadOnly);
        lv->SetMultiSelect(o & opt::MultiSelect);
        lv->SetRowSelect(o & opt::RowSelect);
        // The design stores the opposite flag: hiding the selection is the default unless
        // KeepSelection is set.
        lv->SetHideSelection(!(o & opt::KeepSelection));
        lv->SetCheckBoxes(o & opt::CheckBoxes);
        for (const ColumnDesign& cd : d.columns) {
            TListColumn& column = lv->Columns().Add(cd.caption, cd.width);
            // AutoSize is only switched on, never off, leaving the column's default otherwise.
            if (cd.autoSize) column.SetAutoSize(true);
        }
        return lv;
    }

    Component* MakeTreeView(const ComponentDesign& d) {
        auto* tv = new TTreeView(&form_, d.name);
        tv->SetReadOnly(d.options & opt::ReadOnly);
        tv->SetHideSelection(!(d.options & opt::KeepSelection));
        tv->SetCheckBoxes(d.options & opt::CheckBoxes);
        // An indent of 0 or less keeps the tree view's own default.
        if (d.indent > 0) tv->SetIndent(d.indent);
        return tv;
    }

    Component* MakeImage(const ComponentDesign& d) {
        auto* image = new TImage(&form_, d.name);
        image->SetPicture(d.picture);
        return image;
    }

    Component* MakeMenuItem(const ComponentDesign& d) {
        auto* item = new TMenuItem(&form_, d.name);
        SetActionProperties(d, *item);
        return item;
    }

    Component* MakeAction(const ComponentDesign& d) {
        auto* action = new TAction(&form_, d.name);
        SetActionProperties(d, *action);
        return action;
    }

    // Menu items and actions carry the same six properties.
    template <typename ActionLike>
    static void SetActionProperties(const ComponentDesign& d, ActionLike& target) {
        const unsigned o = d.options;
        target.SetCaption(d.caption);
        target.SetHint(d.hint);
        target.SetEnabled(!(o & opt::Disabled));
        target.SetVisible(!(o & opt::Hidden));
        target.SetChecked(o & opt::Checked);
        target.SetShortCut(TextToShortCut(d.shortcut));
    }

    Component* MakeImageList(const ComponentDesign& d) {
        auto* images = new TImageList(&form_, d.name);
        images->SetShareImages(d.options & opt::ShareImages);
        return images;
    }

    Component* MakeOpenDialog(const ComponentDesign& d) {
        auto* dialog = new TOpenDialog(&form_, d.name);
        dialog->SetTitle(d.title);
        dialog->SetFilter(d.filter);
        dialog->SetDefaultExt(d.defaultExt);
        // Zero leaves the dialog's default options in place.
        if (d.openOptions) dialog->SetOptions(d.openOptions);
        return dialog;
    }

    Component* MakeCustom(const ComponentDesign& d) {
        if (!d.create) Fail(d, "a custom component needs a create function");
        Component* c = d.create(form_, d.name);
        // The owner and name are checked so the later FindComponent lookups and the duplicate-name
        // check see this component like any built one.
        if (!c || c->Owner() != &form_ || c->Name() != d.name) {
            Fail(d, "the create function must make a component of this name owned by the form");
        }
        return c;
    }

    void SetControlProperties(const ComponentDesign& d, TControl& control) {
        // An edit's text was already set from d.text in MakeEdit. Caption and text share one
        // string, so setting the caption here would overwrite it.
        if (d.kind != Kind::Edit) control.SetCaption(d.caption);
        control.SetHint(d.hint);
        control.SetBounds(d.bounds);
        control.SetAnchors(d.anchors);
        control.SetEnabled(!(d.options & opt::Disabled));
        control.SetVisible(!(d.options & opt::Hidden));
        control.SetShowHint(d.options & opt::ShowHint);
        control.SetHandCursor(d.options & opt::HandCursor);
    }

    void AttachMenu(const std::vector<Component*>& created) {
        for (Component* c : created) {
            // Only the first main menu in design order becomes the form's menu; any others stay
            // unattached.
            if (auto* menu = dynamic_cast<TMainMenu*>(c)) {
                form_.SetMenu(menu);
                return;
            }
        }
    }

    void SizeForm() {
        // A client size wins when both its sides are positive; otherwise an outer size is used;
        // with neither, the form keeps its size.
        if (design_.clientSize.Width > 0 && design_.clientSize.Height > 0) {
            form_.SetClientSize(design_.clientSize);
        } else if (design_.size.Width > 0 && design_.size.Height > 0) {
            form_.SetDesignOuterSize(design_.size);
        }
    }

    void Place(const ComponentDesign& d, Component& c) {
        if (auto* control = dynamic_cast<TControl*>(&c)) {
            // A control without a named parent goes straight onto the form.
            TControl* parent = &form_;
            if (!d.parent.empty()) parent = &Find<TControl>(d, d.parent, "control to hold it");
            // The design font is applied before SetParent. Its Assign clears ParentFont, so
            // SetParent does not replace it with the parent's font.
            if (d.font) ApplyFont(control->Font(), *d.font);
            control->SetParent(parent);
            // The checked state is set once the control is inside its parent.
            if (d.options & opt::Checked) {
                if (auto* radio = dynamic_cast<TRadioButton*>(control)) radio->SetChecked(true);
                if (auto* box = dynamic_cast<TCheckBox*>(control)) box->SetChecked(true);
            }
        } else if (auto* item = dynamic_cast<TMenuItem*>(&c)) {
            if (d.parent.empty()) Fail(d, "a menu item needs a menu or menu item as parent");
            Component* parent = form_.FindComponent(d.parent);
            // Items are added in design order, so a menu's entries appear in the order they are
            // listed.
            if (auto* menu = dynamic_cast<TMainMenu*>(parent)) {
                menu->Items().Add(*item);
            } else if (auto* parentItem = dynamic_cast<TMenuItem*>(parent)) {
                parentItem->Add(*item);
            } else {
                Fail(d, "no menu or menu item named \"" + d.parent + "\"");
            }
        } else if (auto* action = dynamic_cast<TAction*>(&c)) {
            if (d.parent.empty()) Fail(d, "an action needs its action list as parent");
            action->SetActionList(&Find<TActionList>(d, d.parent, "action list"));
        } else if (!d.parent.empty()) {
            Fail(d, "a component of this kind has no parent");
        }
    }

    void Bind(const ComponentDesign& d, Component& c) {
        if (!d.action.empty()) {
            TAction& action = Find<TAction>(d, d.action, "action");
            // Only components that are ActionClients can be bound; the action then drives their
            // caption, hint, enabled state and visibility.
            if (auto* client = dynamic_cast<ActionClient*>(&c)) {
                client->SetAction(&action);
            } else {
                Fail(d, "a component of this kind cannot show an action");
            }
        }
        if (!d.images.empty()) {
            TImageList& images = Find<TImageList>(d, d.images, "image list");
            // A list view takes the image list as its small images; a tree view takes it as its
            // images.
            if (auto* list = dynamic_cast<TListView*>(&c)) {
                list->SetSmallImages(&images);
            } else if (auto* tree = dynamic_cast<TTreeView*>(&c)) {
                tree->SetImages(&images);
            } else {
                Fail(d, "a component of this kind shows no images");
            }
        }
    }

    TForm& form_;
    const FormDesign& design_;
};

}  // namespace

// The builder lives only for this call.
void BuildForm(TForm& form, const FormDesign& design) { Builder(form, design).Build(); }

}  // namespace ui
