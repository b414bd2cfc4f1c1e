#pragma once
// Callbacks that bind an object and one of its member functions. Widgets hold a
// pointer to the abstract GenericCallback; owners keep the concrete Callback as
// a member next to the widgets.

namespace kit {

template <class... Args>
class GenericCallback {
public:
    virtual ~GenericCallback() = default;
    virtual void execute(Args... args) = 0;
    // True when the callback is bound to an object and a function.
    virtual bool isValid() const = 0;
};

template <class Dest, class... Args>
class Callback : public GenericCallback<Args...> {
public:
    using Function = void (Dest::*)(Args...);

    Callback() = default;
    Callback(Dest* object, Function function) : object_(object), function_(function) {}

    void execute(Args... args) override {
        if (isValid()) (object_->*function_)(args...);
    }
    bool isValid() const override { return object_ != nullptr && function_ != nullptr; }

private:
    Dest* object_ = nullptr;
    Function function_ = nullptr;
};

}  // namespace kit
